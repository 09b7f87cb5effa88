// The support link's scheme registered, for the length of a test, to the
// stand-in application, so that opening the link leaves a record of it.
// Used by the tests that press the support badge.
#pragma once

#include <windows.h>

#include <string>

#include "tests/support/stand_in_record.h"

namespace setup::test {

// The shell opens the support link with whatever the link's scheme is
// registered to; here the stand-in application, which records its command line.
class SchemeRegisteredToStandIn {
public:
    explicit SchemeRegisteredToStandIn(const std::string& recordPath) {
        const std::string command = "\"" + StandInAppPath() + "\" --exit \"%1\"";
        HKEY scheme = nullptr;
        if (::RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &scheme, nullptr) !=
            ERROR_SUCCESS) {
            return;
        }
        ::RegSetValueExA(scheme, "URL Protocol", 0, REG_SZ, reinterpret_cast<const BYTE*>(""), 1);
        ::RegCloseKey(scheme);
        ok_ = ::RegSetValueA(HKEY_LOCAL_MACHINE, kCommandKey, REG_SZ, command.c_str(),
                             static_cast<DWORD>(command.size())) == ERROR_SUCCESS;
        ::SetEnvironmentVariableA(kStandInRecordVariable, recordPath.c_str());
    }
    ~SchemeRegisteredToStandIn() {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, kKey);
        ::SetEnvironmentVariableA(kStandInRecordVariable, nullptr);
    }
    bool ok() const { return ok_; }

private:
    static constexpr char kKey[] = "Software\\Classes\\tencent";
    static constexpr char kCommandKey[] = "Software\\Classes\\tencent\\shell\\open\\command";
    bool ok_ = false;
};

}  // namespace setup::test
