/*
 * Builds the tests' program: a page description with two pages, a support library that maps the
 * two control kinds to their factories, and a table of handlers by name. The description binds
 * events to handler names; every name it uses is in the table except OnNotInTheTable, which is
 * left out. Handlers write what they saw into the HandlerLog that Log() returns, which the tests
 * read and reset. Both the log and the program are function-local statics, built on first call and
 * shared by every caller in the process.
 */
#include "tests/runtime/test_program.h"

#include "runtime/component.h"
#include "runtime/pages.h"

namespace setup::test {
namespace {

using runtime::EventArgs;
using runtime::EventReply;

// Page lines give a name, number, size and frame; control lines give a kind, name, number, place
// and size. "set" lines give the values each load starts from, which the tests read back: text 8
// and int 9 as 7. "on" lines bind an event number to a handler name.
constexpr char kTestPages[] = R"(
# The tests' pages.
page TestFramedPage 0x52010007 636x387 frame=default
  on 0 OnTestPageCreated
  control 测试控件 "测试控件1" 0x1601000A 16,24 120x30
    set 8 text "初始文字"
    set 9 int 7
    on 0 OnTestUnloadOwnPage
  control 测试组件 "测试组件1" 0x160100F7 544,80 26x26
    on 1 OnTestProgress
    on 3 OnNotInTheTable
end
page TestPlainPage 0x52010001 636x387 frame=none
  control 测试控件 "测试控件1" 0x16010003 240,296 152x40
    set 8 text "按钮"
end
)";

// A visible STATIC child of the page that handles only property 8 itself, as its window text; for
// any other number the read returns false and the write returns AsWritten, so property 9 reads
// back what was written.
class TestControl : public runtime::Control {
public:
    explicit TestControl(const runtime::ControlSite& site) : Control(site) {
        AttachWindow(::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE, site.left, site.top, site.width,
                                       site.height, site.page, nullptr, ::GetModuleHandleA(nullptr), nullptr));
    }

protected:
    bool ReadOwnProperty(int number, runtime::PropertyValue& out) const override {
        if (number != kTestTextProperty) return false;
        // Text longer than 1023 bytes is cut, and the buffer stays NUL-terminated.
        char text[1024] = {};
        ::GetWindowTextA(window(), text, sizeof text);
        out = runtime::PropertyValue::Text(text);
        return true;
    }
    runtime::ReadBack WriteOwnProperty(int number, const runtime::PropertyValue& value) override {
        if (number != kTestTextProperty) return runtime::ReadBack::AsWritten;
        ::SetWindowTextA(window(), value.TextOrEmpty());
        RepaintNow();
        return runtime::ReadBack::FromKind;
    }
};

std::unique_ptr<runtime::Control> MakeTestControl(const runtime::ControlSite& site) {
    return std::make_unique<TestControl>(site);
}

std::unique_ptr<runtime::Control> MakeTestComponent(const runtime::ControlSite& site) {
    return std::make_unique<runtime::Component>(site);
}

// Runs inside LoadWindow, so what it records shows the order of loading: the control can already
// be read, and the page is not yet visible.
EventReply OnTestPageCreated(const EventArgs&) {
    Log().createdRan = true;
    Log().pageVisibleInCreated = ::IsWindowVisible(runtime::FindPageWindow(kFramedPage)) != FALSE;
    Log().textInCreated =
        runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty).TextOrEmpty();
    return EventReply::None();
}

EventReply OnTestProgress(const EventArgs& args) {
    HandlerLog& log = Log();
    ++log.progressCalls;
    log.lastArgumentCount = args.count;
    for (int i = 0; i < 5; ++i) log.lastArguments[i] = args.values[i];
    switch (log.replyMode) {
        case ReplyMode::False: return EventReply::Value(0);
        case ReplyMode::True: return EventReply::Value(1);
        default: return EventReply::None();
    }
}

// Unloads its own page and then reads it, so the read only works because the unload is queued
// rather than done at once.
EventReply OnTestUnloadOwnPage(const EventArgs&) {
    runtime::UnloadWindow(kFramedPage);
    Log().textAfterUnload =
        runtime::ReadControlProperty(kFramedPage, kFramedControl, kTestTextProperty).TextOrEmpty();
    return EventReply::None();
}

}  // namespace

// One log for the whole process; the fixture resets it by assigning a default HandlerLog.
HandlerLog& Log() {
    static HandlerLog log;
    return log;
}

const runtime::ProgramDefinition& TestProgram() {
    static const runtime::SupportLibrary library{
        "测试库",
        {{"测试控件", 10, &MakeTestControl}, {"测试组件", 8, &MakeTestComponent}},
        nullptr,
        nullptr};
    static const runtime::ProgramDefinition program{
        runtime::PageSource{kTestPages, {}},
        {{"OnTestPageCreated", &OnTestPageCreated},
         {"OnTestProgress", &OnTestProgress},
         {"OnTestUnloadOwnPage", &OnTestUnloadOwnPage}},
        {&library},
        nullptr,
        nullptr};
    return program;
}

}  // namespace setup::test
