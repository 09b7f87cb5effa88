// The run time in this process, with the tests' own pages: placement,
// loading, the queued unload, properties and the notification routine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/notify.h"
#include "runtime/pages.h"
#include "runtime/runtime.h"
#include "tests/runtime/test_program.h"
#include "tests/support/desktop.h"

namespace setup::test {
namespace {

using runtime::EventRecord;
using runtime::NotifyRuntime;
using runtime::PropertyValue;

// Each test starts from a fresh RuntimeInit and a reset log. Teardown unloads whichever page is
// still found and then waits, because unloading is queued: a window left standing would be found
// by the next test.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime::RuntimeInit(TestProgram());
        Log() = HandlerLog();
    }
    void TearDown() override {
        for (std::uint32_t page : {kFramedPage, kPlainPage}) {
            if (runtime::FindPageWindow(page)) runtime::UnloadWindow(page);
        }
        // Waits until both page windows are gone, not only until their unloads are asked for.
        WaitUntil([] { return !runtime::FindPageWindow(kFramedPage) && !runtime::FindPageWindow(kPlainPage); });
    }
};

TEST_F(RuntimeTest, PagesOpenCentredOnThePrimaryScreenAt636By387) {
    // The run on a second screen size names the size it made.
    if (const char* expected = std::getenv("SETUP_EXPECTED_SCREEN")) {
        // Only made when the variable is set; the text is width "x" height, such as "1024x768".
        EXPECT_EQ(std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + "x" +
                      std::to_string(::GetSystemMetrics(SM_CYSCREEN)),
                  expected);
    }
    struct Case {
        const char* name;
        std::uint32_t page;
        bool framed;
    };
    // Both pages are 636x387 and differ only in frame: the framed one has a caption and minimize
    // box, the plain one is a popup, and neither has a maximize box.
    for (const Case& c : {Case{"framed", kFramedPage, true}, Case{"without frame", kPlainPage, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runtime::LoadWindow(c.page));
        HWND window = runtime::FindPageWindow(c.page);
        ASSERT_NE(window, nullptr);
        RECT rect{};
        ::GetWindowRect(window, &rect);
        // For a 1024x768 screen, left is (1024-636)/2 = 194 and top is (768-387)/2 = 190, since
        // integer division drops the half.
        EXPECT_EQ(rect.left, (::GetSystemMetrics(SM_CXSCREEN) - 636) / 2);
        EXPECT_EQ(rect.top, (::GetSystemMetrics(SM_CYSCREEN) - 387) / 2);
        EXPECT_EQ(rect.right - rect.left, 636);
        EXPECT_EQ(rect.bottom - rect.top, 387);
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_EQ(WindowText(window), "");
        const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE);
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.framed);
        EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.framed);
        EXPECT_EQ(style & WS_MAXIMIZEBOX, 0);
        EXPECT_EQ((style & WS_POPUP) != 0, !c.framed);
    }
}

// The created handler records into Log() during LoadWindow. The page not being visible shows it
// runs before the page shows; reading the description's text shows the control already exists.
TEST_F(RuntimeTest, CreatedEventRunsAfterTheControlsExistAndBeforeThePageShows) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    EXPECT_TRUE(Log().createdRan);
    EXPECT_FALSE(Log().pageVisibleInCreated);
    EXPECT_EQ(Log().textInCreated, "初始文字");
}

// The text and property 9 (7 in the description, written as 42) must both return to their
// described values after an unload and a fresh load.
TEST_F(RuntimeTest, EachLoadBuildsThePageAfreshFromItsDescription) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    runtime::WriteControlProperty(kFramedPage, kFramedControl, kTestTextProperty, PropertyValue::Text("改过"));
    runtime::WriteControlProperty(kFramedPage, kFramedControl, 9, PropertyValue::Int(42));
    runtime::UnloadWindow(kFramedPage);
    // Waits for the real destruction; loading while the unload is still pending takes a different
    // path, which the test below covers.
    ASSERT_TRUE(WaitUntil([] { return !runtime::FindPageWindow(kFramedPage); }));

    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    EXPECT_STREQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty).TextOrEmpty(),
                 "初始文字");
    EXPECT_EQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, 9).AsInt(), 7);
}

TEST_F(RuntimeTest, UnloadIsQueuedThePageStaysAddressableUntilTheQueueIsServed) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    HWND window = runtime::FindPageWindow(kFramedPage);

    // The handler unloads its own page and still reads it afterwards.
    EventRecord record{kFramedPage, kFramedControl, kUnloadingControlEvent, 0, {}, 0, 0};
    EXPECT_TRUE(runtime::IsPageLoaded(kFramedPage));
    // The record's address goes through as an integer, and 1 means a handler ran.
    EXPECT_EQ(NotifyRuntime(runtime::kNotifyRaiseEvent, reinterpret_cast<std::intptr_t>(&record), 0), 1);
    EXPECT_EQ(Log().textAfterUnload, "初始文字");
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(runtime::FindPageWindow(kFramedPage), window);
    // Still there, but on its way out: a handler must not count on it.
    EXPECT_FALSE(runtime::IsPageLoaded(kFramedPage));

    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(window); }));
    EXPECT_EQ(runtime::FindPageWindow(kFramedPage), nullptr);
    EXPECT_FALSE(runtime::IsPageLoaded(kFramedPage));
}

TEST_F(RuntimeTest, LoadingALoadedPageKeepsItAndAPendingUnloadIsReplacedAfresh) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    HWND first = runtime::FindPageWindow(kFramedPage);
    runtime::WriteControlProperty(kFramedPage, kFramedControl, kTestTextProperty, PropertyValue::Text("改过"));

    // Loaded and not unloading: the same page, as it is.
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    EXPECT_EQ(runtime::FindPageWindow(kFramedPage), first);
    EXPECT_STREQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty).TextOrEmpty(), "改过");

    // Unloading: destroyed at once and made anew from its description.
    runtime::UnloadWindow(kFramedPage);
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    EXPECT_FALSE(::IsWindow(first));
    HWND second = runtime::FindPageWindow(kFramedPage);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_STREQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty).TextOrEmpty(),
                 "初始文字");
    // The earlier unload's queued message does not take the new page.
    PumpMessages(300);
    EXPECT_EQ(runtime::FindPageWindow(kFramedPage), second);
}

TEST_F(RuntimeTest, PropertiesReadAsCopiesAndWriteByNumber) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    PropertyValue first = runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty);
    PropertyValue second = runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty);
    // Each read hands out its own copy, so the two pointers differ and each caller owns its text.
    runtime::RtText firstText = first.TakeText();
    runtime::RtText secondText = second.TakeText();
    ASSERT_TRUE(firstText && secondText);
    EXPECT_NE(firstText.get(), secondText.get());
    EXPECT_STREQ(firstText.get(), "初始文字");

    // A write copies: the caller's text can go at once.
    char written[] = "新的文字";
    runtime::WriteControlProperty(kFramedPage, kFramedControl, kTestTextProperty, PropertyValue::Text(written));
    // Overwrites every byte but the terminating NUL; the later read still gives the written text,
    // so the write kept its own copy.
    std::memset(written, 'x', sizeof written - 1);
    EXPECT_STREQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty).TextOrEmpty(),
                 "新的文字");

    struct Common {
        int property;
        std::int32_t expected;
    };
    // Properties 0 to 3 read back the control's place and size from the description (16,24 and
    // 120x30); 5 starts at 1 and 6 at 0.
    for (const Common& c : {Common{0, 16}, Common{1, 24}, Common{2, 120}, Common{3, 30}, Common{5, 1}, Common{6, 0}}) {
        SCOPED_TRACE(c.property);
        EXPECT_EQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, c.property).AsInt(), c.expected);
    }
    runtime::WriteControlProperty(kFramedPage, kFramedControl, 6, PropertyValue::Bool(true));
    EXPECT_EQ(runtime::ReadControlProperty(kFramedPage, kFramedControl, 6).AsInt(), 1);
    // Writing true to property 6 reads back as 1 and leaves the control's window disabled.
    EXPECT_FALSE(::IsWindowEnabled(runtime::FindControlWindow(kFramedPage, kFramedControl)));
}

TEST_F(RuntimeTest, RaisingAnEventThroughTheRecordGivesTheHandlersReply) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    struct Case {
        const char* name;
        ReplyMode mode;
        std::int32_t flag;
        std::int32_t value;
    };
    for (const Case& c : {Case{"no value", ReplyMode::None, 0, 0}, Case{"false", ReplyMode::False, 1, 0},
                          Case{"true", ReplyMode::True, 1, 1}}) {
        SCOPED_TRACE(c.name);
        Log().replyMode = c.mode;
        // The flag and value slots start as something else, to see them written.
        EventRecord record{kFramedPage, kComponent, kBoundComponentEvent, 1, {37, 5, 5, 5, 5}, 0, 99};
        const int calls = Log().progressCalls;
        EXPECT_EQ(NotifyRuntime(runtime::kNotifyRaiseEvent, reinterpret_cast<std::intptr_t>(&record), 0), 1);
        EXPECT_EQ(Log().progressCalls, calls + 1);
        EXPECT_EQ(Log().lastArgumentCount, 1);
        EXPECT_EQ(Log().lastArguments[0], 37);
        // The record holds 5 in this slot, but only one argument is counted, so the handler sees 0
        // past the first.
        EXPECT_EQ(Log().lastArguments[1], 0);
        EXPECT_EQ(record.valueReturned, c.flag);
        EXPECT_EQ(record.returnedValue, c.mode == ReplyMode::None ? 99 : c.value);
    }
}

TEST_F(RuntimeTest, AnEventWithoutAHandlerRunsNothing) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    struct Case {
        const char* name;
        std::int32_t event;
    };
    // Event 3 names a handler that is not in the program's table.
    for (const Case& c : {Case{"not bound", kUnboundComponentEvent}, Case{"handler not in the table", 3}}) {
        SCOPED_TRACE(c.name);
        EventRecord record{kFramedPage, kComponent, c.event, 1, {50}, 0, 0};
        EXPECT_EQ(NotifyRuntime(runtime::kNotifyRaiseEvent, reinterpret_cast<std::intptr_t>(&record), 0), 0);
        EXPECT_EQ(record.valueReturned, 0);
    }
    EXPECT_EQ(Log().progressCalls, 0);
}

TEST_F(RuntimeTest, TheComponentIsFoundWithItsHiddenWindow) {
    ASSERT_TRUE(runtime::LoadWindow(kFramedPage));
    // Takes the page and control numbers and gives back the Control pointer as an integer.
    auto* component = reinterpret_cast<runtime::Control*>(NotifyRuntime(runtime::kNotifyFindComponent, kFramedPage, kComponent));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->windowNumber(), kFramedPage);
    EXPECT_EQ(component->controlNumber(), kComponent);
    EXPECT_TRUE(::IsWindow(component->window()));
    EXPECT_FALSE(::IsWindowVisible(component->window()));
    EXPECT_EQ(::GetParent(component->window()), runtime::FindPageWindow(kFramedPage));
}

// A block of 300 bytes comes back zeroed and is given back with RtFree; an unknown code such as
// 9999 returns 0.
TEST_F(RuntimeTest, TheNotificationRoutineAllocatesFromTheRuntimeAllocator) {
    auto* block = reinterpret_cast<unsigned char*>(NotifyRuntime(runtime::kNotifyAllocate, 300, 0));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 300; ++i) EXPECT_EQ(block[i], 0) << i;
    std::memset(block, 0xAB, 300);
    runtime::RtFree(block);
    EXPECT_EQ(NotifyRuntime(9999, 1, 2), 0);
}

}  // namespace
}  // namespace setup::test
