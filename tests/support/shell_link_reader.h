// Reading a shell link file back through IShellLinkA, for the tests that
// check the links the installer makes. COM must be initialised on the calling
// thread; the test links shell32, ole32 and uuid.
#pragma once

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <string>

#include "common/unique_resource.h"

namespace setup::test {

struct LinkContent {
    std::string target, description, arguments, workingFolder;
};

// What the link at `path` holds; a link that cannot be loaded fails the test.
inline LinkContent ReadShellLink(const std::string& path) {
    UniqueComPtr<IShellLinkA> link;
    EXPECT_EQ(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(link.put())),
              S_OK);
    if (!link) return {};
    UniqueComPtr<IPersistFile> file;
    EXPECT_EQ(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(file.put())), S_OK);
    if (!file) return {};
    wchar_t widePath[MAX_PATH];
    ::MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, widePath, MAX_PATH);
    EXPECT_EQ(file.get()->Load(widePath, STGM_READ), S_OK) << path;
    char buffer[INFOTIPSIZE];
    LinkContent content;
    link.get()->GetPath(buffer, MAX_PATH, nullptr, SLGP_RAWPATH);
    content.target = buffer;
    link.get()->GetDescription(buffer, INFOTIPSIZE);
    content.description = buffer;
    link.get()->GetArguments(buffer, INFOTIPSIZE);
    content.arguments = buffer;
    link.get()->GetWorkingDirectory(buffer, MAX_PATH);
    content.workingFolder = buffer;
    return content;
}

}  // namespace setup::test
