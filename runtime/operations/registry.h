// Registry operation of the run time. Implemented here; called by the
// wizard's install run to register the application for uninstalling.
#pragma once

namespace setup::runtime {

// Registry roots by the numbers the wizard passes.
inline constexpr int kRegistryRootLocalMachine = 4;

// Stores the text `value` as REG_SZ (with its terminating NUL) under `root`.
// `keyPathAndValueName` is split at its last "\" into the key path and the
// value name (empty: the key's default value). The key is opened for writing,
// or created when missing, in the registry view of a 32-bit program, where
// the shipped installer writes, also when the caller is a 64-bit build.
// False for an unknown root, a text without "\" or an empty key path, or when
// the key cannot be opened or created or the value not set.
bool WriteRegistryValue(int root, const char* keyPathAndValueName, const char* value);

}  // namespace setup::runtime
