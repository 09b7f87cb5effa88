// The owners of common/unique_resource.h with real kernel handles: the handle
// is closed on every way out of the owner's scope, release() hands it over
// open, reset() closes it early, and an empty value is never closed.
#include "common/unique_resource.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace setup {
namespace {

bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != FALSE;
}

HANDLE NewEvent() { return ::CreateEventA(nullptr, TRUE, FALSE, nullptr); }

// Takes `event` into an owner and leaves the scope the way the case names.
enum class WayOut { ScopeEnd, EarlyReturn, Exception };

int LeaveHolding(HANDLE event, WayOut way) {
    const UniqueHandle owner(event);
    if (way == WayOut::EarlyReturn) return 1;
    if (way == WayOut::Exception) throw std::runtime_error("leaving");
    return 2;
}

TEST(UniqueResource, ClosesTheHandleOnEveryWayOutOfItsScope) {
    const struct {
        const char* name;
        WayOut way;
    } cases[] = {
        {"end of scope", WayOut::ScopeEnd},
        {"early return", WayOut::EarlyReturn},
        {"exception", WayOut::Exception},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HANDLE event = NewEvent();
        ASSERT_TRUE(IsOpen(event));
        try {
            LeaveHolding(event, c.way);
        } catch (const std::runtime_error&) {
            EXPECT_EQ(c.way, WayOut::Exception);
        }
        EXPECT_FALSE(IsOpen(event));
    }
}

TEST(UniqueResource, ReleaseHandsTheHandleOverOpen) {
    HANDLE event = nullptr;
    {
        UniqueHandle owner(NewEvent());
        event = owner.release();
        EXPECT_FALSE(owner);
        EXPECT_EQ(owner.get(), nullptr);
    }
    EXPECT_TRUE(IsOpen(event));
    ::CloseHandle(event);
}

TEST(UniqueResource, ResetClosesTheHeldHandleAndTakesTheNewOne) {
    const HANDLE first = NewEvent();
    const HANDLE second = NewEvent();
    UniqueHandle owner(first);
    owner.reset(second);
    EXPECT_FALSE(IsOpen(first));
    EXPECT_TRUE(IsOpen(second));
    EXPECT_EQ(owner.get(), second);
    owner.reset();
    EXPECT_FALSE(IsOpen(second));
    EXPECT_FALSE(owner);
}

TEST(UniqueResource, MovingHandsOwnershipOnWithoutClosing) {
    const HANDLE event = NewEvent();
    UniqueHandle first(event);
    UniqueHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(IsOpen(event));
    UniqueHandle third;
    third = std::move(second);
    EXPECT_TRUE(IsOpen(event));
    EXPECT_EQ(third.get(), event);
    third.reset();
    EXPECT_FALSE(IsOpen(event));
}

// A file opened to be deleted on close: closed, it is gone from the folder.
TEST(UniqueResource, AFileOwnerClosesTheFile) {
    char folder[MAX_PATH] = "";
    ASSERT_NE(::GetTempPathA(MAX_PATH, folder), 0u);
    const std::string path = std::string(folder) + "unique_resource_test.tmp";
    HANDLE file = INVALID_HANDLE_VALUE;
    {
        const UniqueFile owner(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                             FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        ASSERT_TRUE(owner);
        file = owner.get();
        EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_FALSE(IsOpen(file));
    EXPECT_EQ(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Counts the calls, so a test can tell that an empty value was never closed.
int closesCalled = 0;
void CountedClose(HANDLE handle) noexcept {
    ++closesCalled;
    ::CloseHandle(handle);
}
using CountedHandle = UniqueResource<HANDLE, CountedClose>;
using CountedFile = UniqueResource<HANDLE, CountedClose, InvalidValueIsEmpty>;

TEST(UniqueResource, NeitherKindOfEmptyValueIsHeldOrClosed) {
    const HANDLE missingFile = ::CreateFileA("Q:\\no such folder\\no such file", GENERIC_READ, 0, nullptr,
                                             OPEN_EXISTING, 0, nullptr);
    ASSERT_EQ(missingFile, INVALID_HANDLE_VALUE);
    const struct {
        const char* name;
        bool (*holds)();
    } cases[] = {
        {"null handle", [] { return CountedHandle(nullptr).is_valid(); }},
        {"default handle", [] { return CountedHandle().is_valid(); }},
        {"null file", [] { return CountedFile(nullptr).is_valid(); }},
        {"invalid file", [] { return CountedFile(INVALID_HANDLE_VALUE).is_valid(); }},
        {"default file", [] { return static_cast<bool>(CountedFile()); }},
        {"reset to empty", [] {
             CountedFile file(INVALID_HANDLE_VALUE);
             file.reset();
             return file.is_valid();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        closesCalled = 0;
        EXPECT_FALSE(c.holds());
        EXPECT_EQ(closesCalled, 0);
    }
    // The other way round: a real handle is held and closed once.
    closesCalled = 0;
    const HANDLE event = NewEvent();
    EXPECT_TRUE(CountedFile(event).is_valid());
    EXPECT_EQ(closesCalled, 1);
    EXPECT_FALSE(IsOpen(event));
}

}  // namespace
}  // namespace setup
