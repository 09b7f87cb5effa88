// The installer carries a manifest that asks for administrator rights and for
// common controls 6, and imports nothing but Windows' own DLLs.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/unique_resource.h"

namespace {

std::string ReadManifest() {
    setup::UniqueModule exe(LoadLibraryExA(SETUP_EXE_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE));
    if (!exe) return {};
    HRSRC found = FindResourceA(exe.get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (!found) return {};
    HGLOBAL loaded = LoadResource(exe.get(), found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes ? std::string(bytes, SizeofResource(exe.get(), found)) : std::string();
}

TEST(InstallerExecutable, ManifestAsksForAdministratorAndCommonControls6) {
    const std::string manifest = ReadManifest();
    ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << SETUP_EXE_PATH;
    EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
}

TEST(InstallerExecutable, ImportsOnlySystemDlls) {
    setup::UniqueModule exe(LoadLibraryExA(SETUP_EXE_PATH, nullptr, DONT_RESOLVE_DLL_REFERENCES));
    ASSERT_TRUE(exe);
    auto* base = reinterpret_cast<const BYTE*>(exe.get());
    auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    ASSERT_NE(imports.VirtualAddress, 0u);
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        std::string dll = reinterpret_cast<const char*>(base + entry->Name);
        char system_path[MAX_PATH];
        GetSystemDirectoryA(system_path, MAX_PATH);
        const std::string in_system = std::string(system_path) + "\\" + dll;
        EXPECT_NE(GetFileAttributesA(in_system.c_str()), INVALID_FILE_ATTRIBUTES)
            << dll << " is not a Windows DLL";
        EXPECT_EQ(dll.find("libgcc"), std::string::npos);
        EXPECT_EQ(dll.find("libstdc++"), std::string::npos);
        EXPECT_EQ(dll.find("libwinpthread"), std::string::npos);
        EXPECT_EQ(dll.find("zlib"), std::string::npos);
    }
}

}  // namespace
