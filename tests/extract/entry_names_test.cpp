// The rule that keeps every entry inside the target folder: names a hostile
// archive would use on Windows are refused, ordinary ones are accepted.
#include "extract/entry_names.h"

#include <gtest/gtest.h>

#include <string>

namespace setup::extract {
namespace {

// One name checked against EntryNameLeavesFolder, with a short reason that the failure message
// prints ahead of the name, so a failing case can be told apart from its neighbours.
struct NameCase {
    const char* why;
    std::string name;
};

TEST(EntryNames, RefusesNamesThatLeaveTheFolder) {
    // Each name here must make EntryNameLeavesFolder answer true. The last case has 259 bytes, one
    // past the 258-byte name the accepting test still lets through, so the two tests pin the
    // length limit between them.
    const NameCase cases[] = {
        {"climbs", "../x"},
        {"climbs after a folder", "a/../../x"},
        {"climbs last", "a/.."},
        {"climbs with backslashes", "..\\x"},
        {"mixed separators", "a/..\\..\\x"},
        {"root slash", "/x"},
        {"root backslash", "\\x"},
        {"UNC server", "//server/share/x"},
        {"device namespace", "\\\\.\\C:\\x"},
        {"drive with slash", "C:/x"},
        {"drive relative", "c:x"},
        {"stream of a file", "a:b"},
        {"stream further in", "dir/file.txt:hidden"},
        {"GBK character then a drive colon", "安:x"},
        {"three dots, stripped to two by Windows", ".../x"},
        {"dots in the middle", "a/.../x"},
        {"two dots and a space", ".. /x"},
        {"dot space dot", ". ./x"},
        {"space then two dots", " ../x"},
        {"device", "nul"},
        {"device with extension", "lanyou/CON.txt"},
        {"device in a folder part", "com1/x"},
        {"device with trailing spaces", "aux  .ini"},
        {"console", "CONOUT$"},
        {"half a double-byte character at the end", "a/\x95"},
        {"over-long", std::string(259, 'n')},
    };
    for (const NameCase& c : cases) {
        EXPECT_TRUE(EntryNameLeavesFolder(c.name.c_str())) << c.why << ": " << c.name;
    }
}

TEST(EntryNames, AcceptsOrdinaryNames) {
    // Each name here must be let through: separators of either kind, dots that are only part of a
    // name, a lone dot, a name exactly at the 258-byte limit, and the empty name.
    const NameCase cases[] = {
        {"plain", "lanyou.exe"},
        {"folder entry", "lanyou/"},
        {"nested", "lanyou/imagas/01.png"},
        {"backslash separators", "lanyou\\config.ini"},
        {"dots inside a part", "a..b/c"},
        {"dots ending a part", "x/y.."},
        {"dots starting a part", "..a"},
        {"single dot part", "./x"},
        {"GBK", "岚柚/抽奖.ini"},
        // 0x5C as a second byte is not a separator, so ".." is not a part here.
        {"double-byte character ending in 0x5C then dots", "\x95\x5C..\\x"},
        {"device name inside a longer word", "console.txt"},
        {"COM0 is no device", "com0"},
        {"longest name", std::string(258, 'n')},
        {"empty", ""},
    };
    // EXPECT rather than ASSERT, so one failing name does not hide the rest of the table.
    for (const NameCase& c : cases) {
        EXPECT_FALSE(EntryNameLeavesFolder(c.name.c_str())) << c.why << ": " << c.name;
    }
}

}  // namespace
}  // namespace setup::extract
