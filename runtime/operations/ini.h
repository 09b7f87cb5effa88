// INI file operation of the run time. Implemented here; called by the
// wizard's install run to point the application's settings at its folder.
#pragma once

namespace setup::runtime {

// Sets `key` in `section` of the INI file `file`, replacing an earlier value
// (WritePrivateProfileStringA). The empty value is written as an empty value,
// never as a deletion of the key. False when the file, section or key is
// empty, or the write fails.
bool WriteIniValue(const char* file, const char* section, const char* key, const char* value);

}  // namespace setup::runtime
