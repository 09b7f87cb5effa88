/*
 * Resolves special folders to paths ending in "\" and writes shell link files. A link is built as
 * a ShellLink COM object, filled in through IShellLinkA and written to disk through its
 * IPersistFile interface; any failing step ends the call with false and nothing saved.
 */
#include "runtime/operations/shell.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "common/unique_resource.h"
#include "common/wide_text.h"
#include "runtime/operations/texts.h"

namespace setup::runtime {

namespace {

constexpr char kLinkExtension[] = ".lnk";

bool IsEmpty(const char* text) { return !text || !*text; }

int CsidlOf(int kind) {
    switch (kind) {
        case kSpecialFolderDesktop: return CSIDL_DESKTOPDIRECTORY;
        case kSpecialFolderPrograms: return CSIDL_PROGRAMS;
        // -1 marks a kind that has no folder; GetSpecialFolder returns null for it.
        default: return -1;
    }
}

// Whether the file name (after the last "\") has a "." in it.
bool HasExtension(const char* path) {
    // With no "\" FindLastCharacter gives -1, so the whole path is the file name; a dot in a
    // folder, as in "C:\My.App\Run", does not count as an extension.
    const char* fileName = path + FindLastCharacter(path, '\\') + 1;
    return FindLastCharacter(fileName, '.') >= 0;
}

}  // namespace

RtText GetSpecialFolder(int kind) {
    const int csidl = CsidlOf(kind);
    char path[MAX_PATH + 1];
    // FALSE asks Windows not to create the folder when it is missing; an empty path is refused
    // like a failed call.
    if (csidl < 0 || !::SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE) || !path[0]) return nullptr;
    return RtText(CopyRuntimeText(WithTrailingBackslash(path).c_str()));
}

bool CreateShortcut(const char* linkPath, const char* target, const char* description, const char* arguments,
                    const char* workingFolder) {
    if (IsEmpty(linkPath) || IsEmpty(target)) return false;
    std::string file = linkPath;
    // Only the link's own file name is checked: "Run" becomes "Run.lnk", while "Run.txt" is saved
    // under that name.
    if (!HasExtension(linkPath)) file += kLinkExtension;

    UniqueComPtr<IShellLinkA> link;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                  reinterpret_cast<void**>(link.put())))) {
        return false;
    }
    if (FAILED(link.get()->SetPath(target))) return false;
    // Empty optional fields are skipped rather than set, leaving the shell link's defaults.
    if (!IsEmpty(description) && FAILED(link.get()->SetDescription(description))) return false;
    if (!IsEmpty(arguments) && FAILED(link.get()->SetArguments(arguments))) return false;
    if (!IsEmpty(workingFolder) && FAILED(link.get()->SetWorkingDirectory(workingFolder))) return false;

    UniqueComPtr<IPersistFile> persist;
    if (FAILED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(persist.put())))) return false;
    // IPersistFile::Save takes a wide path, so the ANSI name is converted in the system code page;
    // a failed conversion leaves it empty and ends the call with false.
    const WideText widePath = WideFromMultiByte(CP_ACP, file.c_str());
    return !widePath.empty() && SUCCEEDED(persist.get()->Save(widePath.c_str(), TRUE));
}

}  // namespace setup::runtime
