// The installer carries a manifest that asks for administrator rights and for
// common controls 6, and imports nothing but Windows' own DLLs: checked on the
// x64 setup.exe that the other tests run and on the shipped i686 one, which is
// built for size and without a symbol table.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/unique_resource.h"

namespace {

const struct {
    const char* name;
    const char* path;
} kExecutables[] = {
    {"x64 build", SETUP_EXE_PATH},
    {"shipped i686 build", SETUP_SHIPPED_EXE_PATH},
};

// Mapped as an image for reading only: its sections lie at their addresses,
// whatever its bitness, and nothing in it runs or is imported.
setup::UniqueModule MapImage(const char* path) {
    return setup::UniqueModule(LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE));
}

// A module handle mapped as a resource image has its low bits set as a mark.
const BYTE* ImageBase(HMODULE module) {
    return reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(module) & ~ULONG_PTR{3});
}

// The optional header's layout depends on the image's bitness.
template <typename NtHeaders>
const NtHeaders& NtHeadersOf(const BYTE* base) {
    return *reinterpret_cast<const NtHeaders*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

const IMAGE_DATA_DIRECTORY& ImportDirectory(const BYTE* base) {
    const auto& headers32 = NtHeadersOf<IMAGE_NT_HEADERS32>(base);
    if (headers32.OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR32_MAGIC) {
        return headers32.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    }
    return NtHeadersOf<IMAGE_NT_HEADERS64>(base).OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
}

std::string ReadManifest(HMODULE exe) {
    HRSRC found = FindResourceA(exe, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    if (!found) return {};
    HGLOBAL loaded = LoadResource(exe, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    return bytes ? std::string(bytes, SizeofResource(exe, found)) : std::string();
}

TEST(InstallerExecutable, ManifestAsksForAdministratorAndCommonControls6) {
    for (const auto& exe : kExecutables) {
        SCOPED_TRACE(exe.name);
        const setup::UniqueModule image = MapImage(exe.path);
        ASSERT_TRUE(image) << "cannot map " << exe.path;
        const std::string manifest = ReadManifest(image.get());
        ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << exe.path;
        EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos);
        EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    }
}

TEST(InstallerExecutable, ImportsOnlySystemDlls) {
    char system_path[MAX_PATH];
    ASSERT_NE(GetSystemDirectoryA(system_path, MAX_PATH), 0u);
    for (const auto& exe : kExecutables) {
        SCOPED_TRACE(exe.name);
        const setup::UniqueModule image = MapImage(exe.path);
        ASSERT_TRUE(image) << "cannot map " << exe.path;
        const BYTE* base = ImageBase(image.get());
        const IMAGE_DATA_DIRECTORY& imports = ImportDirectory(base);
        ASSERT_NE(imports.VirtualAddress, 0u);
        for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
             entry->Name != 0; ++entry) {
            std::string dll = reinterpret_cast<const char*>(base + entry->Name);
            const std::string in_system = std::string(system_path) + "\\" + dll;
            EXPECT_NE(GetFileAttributesA(in_system.c_str()), INVALID_FILE_ATTRIBUTES)
                << dll << " is not a Windows DLL";
            EXPECT_EQ(dll.find("libgcc"), std::string::npos);
            EXPECT_EQ(dll.find("libstdc++"), std::string::npos);
            EXPECT_EQ(dll.find("libwinpthread"), std::string::npos);
            EXPECT_EQ(dll.find("zlib"), std::string::npos);
        }
    }
}

TEST(InstallerExecutable, ShippedBuildIsA32BitGuiProgramWithoutSymbolTable) {
    const setup::UniqueModule image = MapImage(SETUP_SHIPPED_EXE_PATH);
    ASSERT_TRUE(image) << "cannot map " << SETUP_SHIPPED_EXE_PATH << " (scripts/build.sh win32 builds it)";
    const BYTE* base = ImageBase(image.get());
    const auto& headers = NtHeadersOf<IMAGE_NT_HEADERS32>(base);
    const IMAGE_FILE_HEADER& file = headers.FileHeader;
    EXPECT_EQ(file.Machine, IMAGE_FILE_MACHINE_I386);
    const IMAGE_OPTIONAL_HEADER32& optional = headers.OptionalHeader;
    ASSERT_EQ(optional.Magic, IMAGE_NT_OPTIONAL_HDR32_MAGIC);
    EXPECT_EQ(optional.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
    // Stripped: no symbols, and the header says so. (PointerToSymbolTable may
    // still lead to the string table that holds the section names longer than
    // eight characters, such as .eh_frame.)
    EXPECT_EQ(file.NumberOfSymbols, 0u);
    EXPECT_TRUE(file.Characteristics & IMAGE_FILE_LOCAL_SYMS_STRIPPED);
    EXPECT_TRUE(file.Characteristics & IMAGE_FILE_DEBUG_STRIPPED);
}

}  // namespace
