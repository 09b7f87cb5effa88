// The wizard's five page descriptions read as the program reads them, held
// against the numbers the handlers use.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "kit/properties.h"
#include "runtime/page_description.h"
#include "tests/wizard/wizard_kinds.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/program.h"
#include "zip_component/zip_component.h"

namespace setup::test {
namespace {

using runtime::PageDescription;
using runtime::PageDescriptions;

// A read failure is reported without stopping the test. The returned set may then be incomplete,
// which the tests' later page and control assertions catch.
PageDescriptions ReadWizardPages() {
    const std::vector<runtime::ControlKind>& kinds = WizardKinds();
    PageDescriptions pages;
    std::string error;
    EXPECT_TRUE(runtime::ReadPageDescriptions(wizard::WizardProgram().pages, kinds, pages, error)) << error;
    return pages;
}

// Linear search by window number. It returns the first match, or nullptr when no page has that
// number.
const PageDescription* FindPage(const PageDescriptions& pages, std::uint32_t number) {
    for (const PageDescription& page : pages.pages)
        if (page.windowNumber == number) return &page;
    return nullptr;
}

// The names bound in `pages` that no routine of `handlers` answers, as the run
// time matches them at start-up; such a binding would stay silently unbound.
std::set<std::string> UnresolvedNames(const PageDescriptions& pages, const std::vector<runtime::HandlerEntry>& handlers) {
    // Only entries with a non-null routine count as answers, so a name listed without a routine
    // still comes out unresolved.
    std::set<std::string> answered;
    for (const runtime::HandlerEntry& entry : handlers)
        if (entry.routine) answered.insert(entry.name);
    std::set<std::string> unresolved;
    // The same check serves bindings on the page's own unit and bindings on each control.
    const auto check = [&](const std::vector<runtime::EventBinding>& bindings) {
        for (const runtime::EventBinding& binding : bindings)
            if (answered.count(binding.handlerName) == 0) unresolved.insert(binding.handlerName);
    };
    for (const PageDescription& page : pages.pages) {
        check(page.pageBindings);
        for (const runtime::ControlDescription& control : page.controls) check(control.bindings);
    }
    // A std::set, so a name bound several times is reported once, in sorted order.
    return unresolved;
}

// Linear search by control number within one page. It returns nullptr when absent.
const runtime::ControlDescription* FindControl(const PageDescription& page, std::uint32_t number) {
    for (const runtime::ControlDescription& control : page.controls)
        if (control.number == number) return &control;
    return nullptr;
}

// Each of the five pages must be found by number, with its name, own unit number, frame and
// control count.
TEST(WizardPages, FivePagesWithTheirNumbersFramesAndSizes) {
    const PageDescriptions pages = ReadWizardPages();
    struct Case {
        const char* name;
        std::uint32_t number;
        std::uint32_t ownUnit;
        bool framed;
        std::size_t controls;
    };
    const Case cases[] = {
        {"WelcomePage", pages::WelcomePage, 0x06010000, false, 2},
        {"LicencePage", pages::LicencePage, 0x06010006, true, 6},
        {"FolderPage", pages::FolderPage, 0x0601001C, true, 8},
        {"ProgressPage", pages::ProgressPage, 0x06010067, true, 10},
        {"FinishPage", pages::FinishPage, 0x060100B5, true, 3},
    };
    // With exactly five pages read, the five cases below cover every page.
    ASSERT_EQ(pages.pages.size(), 5u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PageDescription* page = FindPage(pages, c.number);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->name, c.name);
        EXPECT_EQ(page->ownUnitNumber, c.ownUnit);
        EXPECT_EQ(page->framed, c.framed);
        // Every page shares one size, 636 by 387.
        EXPECT_EQ(page->width, 636);
        EXPECT_EQ(page->height, 387);
        EXPECT_EQ(page->controls.size(), c.controls);
    }
}

// Each control number the handlers use must name a control of the listed kind and name, at the
// listed position and size.
TEST(WizardPages, TheHandlersControlNumbersNameControlsOfTheRightKindAndPlace) {
    const PageDescriptions pages = ReadWizardPages();
    struct Case {
        std::uint32_t page;
        std::uint32_t control;
        const char* kind;
        const char* name;
        int left, top, width, height;
    };
    const Case cases[] = {
        {pages::WelcomePage, pages::welcome::StartButton, kit::kButtonExKind, "按钮EX1", 240, 296, 152, 40},
        {pages::WelcomePage, pages::welcome::WindowSkin, kit::kWindowExKind, "窗口EX1", 0, 0, 48, 48},
        {pages::LicencePage, pages::licence::LicenceText, kit::kEditboxExKind, "编辑框EX1", 136, 56, 456, 200},
        {pages::LicencePage, pages::licence::AcceptBox, kit::kChoiceboxExKind, "选择框EX1", 136, 280, 136, 24},
        {pages::LicencePage, pages::licence::BackButton, kit::kButtonExKind, "按钮EX2", 328, 328, 88, 32},
        {pages::LicencePage, pages::licence::NextButton, kit::kButtonExKind, "按钮EX1", 424, 328, 88, 32},
        {pages::LicencePage, pages::licence::CancelButton, kit::kButtonExKind, "按钮EX3", 520, 328, 88, 32},
        {pages::LicencePage, pages::licence::WindowSkin, kit::kWindowExKind, "窗口EX1", 8, 8, 48, 48},
        {pages::FolderPage, pages::folder::ReadmeText, kit::kEditboxExKind, "编辑框EX1", 136, 56, 456, 200},
        {pages::FolderPage, pages::folder::FolderLabel, kit::kLabelExKind, "标签EX1", 24, 280, 72, 26},
        {pages::FolderPage, pages::folder::FolderBox, kit::kEditboxExKind, "编辑框EX2", 93, 281, 419, 25},
        {pages::FolderPage, pages::folder::BrowseButton, kit::kButtonExKind, "按钮EX4", 519, 278, 88, 32},
        {pages::FolderPage, pages::folder::BackButton, kit::kButtonExKind, "按钮EX2", 328, 328, 88, 32},
        {pages::FolderPage, pages::folder::NextButton, kit::kButtonExKind, "按钮EX1", 424, 328, 88, 32},
        {pages::FolderPage, pages::folder::CancelButton, kit::kButtonExKind, "按钮EX3", 520, 328, 88, 32},
        {pages::FolderPage, pages::folder::WindowSkin, kit::kWindowExKind, "窗口EX1", 8, 8, 48, 48},
        {pages::ProgressPage, pages::progress::CaptionLabel, kit::kLabelExKind, "标签EX1", 15, 278, 72, 26},
        {pages::ProgressPage, pages::progress::StatusLine, kit::kLabelExKind, "标签EX2", 87, 278, 520, 46},
        {pages::ProgressPage, pages::progress::ProgressBar, kit::kProgressbarExKind, "进度条EX1", 16, 232, 592, 25},
        {pages::ProgressPage, pages::progress::SupportLabel, kit::kLabelExKind, "标签EX3", 32, 336, 112, 16},
        {pages::ProgressPage, pages::progress::SupportBadge, kit::kPictureExKind, "图片框EX2", 144, 335, 80, 20},
        {pages::ProgressPage, pages::progress::ZipComponent, zip::kZipComponentKind, "ZIP压缩1", 544, 80, 26, 26},
        {pages::ProgressPage, pages::progress::BackButton, kit::kButtonExKind, "按钮EX2", 336, 327, 88, 32},
        {pages::ProgressPage, pages::progress::InstallButton, kit::kButtonExKind, "按钮EX1", 432, 327, 88, 32},
        {pages::ProgressPage, pages::progress::CancelButton, kit::kButtonExKind, "按钮EX3", 528, 327, 88, 32},
        {pages::ProgressPage, pages::progress::WindowSkin, kit::kWindowExKind, "窗口EX1", 8, 8, 48, 48},
        {pages::FinishPage, pages::finish::RunNowBox, kit::kChoiceboxExKind, "选择框EX1", 248, 280, 160, 32},
        {pages::FinishPage, pages::finish::FinishButton, kit::kButtonExKind, "按钮EX1", 275, 320, 109, 35},
        {pages::FinishPage, pages::finish::WindowSkin, kit::kWindowExKind, "窗口EX1", 8, 8, 48, 48},
    };
    for (const Case& c : cases) {
        // Control names such as 按钮EX1 repeat across pages, so the trace adds the control number
        // (in decimal).
        SCOPED_TRACE(c.name + std::string(" ") + std::to_string(c.control));
        const PageDescription* page = FindPage(pages, c.page);
        ASSERT_NE(page, nullptr);
        const runtime::ControlDescription* control = FindControl(*page, c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_STREQ(control->kind->name, c.kind);
        EXPECT_EQ(control->name, c.name);
        // Comparing tuples reports all four placement values in one failure.
        EXPECT_EQ(std::make_tuple(control->left, control->top, control->width, control->height),
                  std::make_tuple(c.left, c.top, c.width, c.height));
    }
}

// Collects every binding as page, owner, event and handler. Page-level bindings use the page's own
// unit number as owner.
TEST(WizardPages, ExactlyTheSixteenBindings) {
    const PageDescriptions pages = ReadWizardPages();
    using Binding = std::tuple<std::uint32_t, std::uint32_t, std::int32_t, std::string>;
    std::set<Binding> found;
    // The count is kept apart from the set because the set collapses duplicates. A count of 16
    // together with 16 distinct expected entries shows that no binding is repeated.
    std::size_t count = 0;
    for (const PageDescription& page : pages.pages) {
        for (const auto& binding : page.pageBindings) {
            // Page-level bindings are keyed by the page's ownUnitNumber.
            found.emplace(page.windowNumber, page.ownUnitNumber, binding.event, binding.handlerName);
            ++count;
        }
        for (const auto& control : page.controls) {
            for (const auto& binding : control.bindings) {
                found.emplace(page.windowNumber, control.number, binding.event, binding.handlerName);
                ++count;
            }
        }
    }
    // The ProgressPage entry with owner 0x06010067 is that page's own unit number from the first
    // test, so OnProgressCreated is a page-level binding. The zip component is bound on event 1,
    // the badge on LeftButtonDown, and every other entry on event 0.
    const std::set<Binding> expected{
        {pages::WelcomePage, pages::welcome::StartButton, 0, "OnWelcomeNext"},
        {pages::LicencePage, pages::licence::AcceptBox, 0, "OnLicenceAccept"},
        {pages::LicencePage, pages::licence::BackButton, 0, "OnLicenceBack"},
        {pages::LicencePage, pages::licence::NextButton, 0, "OnLicenceNext"},
        {pages::LicencePage, pages::licence::CancelButton, 0, "OnLicenceExit"},
        {pages::FolderPage, pages::folder::BrowseButton, 0, "OnFolderBrowse"},
        {pages::FolderPage, pages::folder::BackButton, 0, "OnFolderBack"},
        {pages::FolderPage, pages::folder::NextButton, 0, "OnFolderNext"},
        {pages::FolderPage, pages::folder::CancelButton, 0, "OnFolderExit"},
        {pages::ProgressPage, 0x06010067, 0, "OnProgressCreated"},
        {pages::ProgressPage, pages::progress::SupportBadge, kit::PictureEx::LeftButtonDown, "OnSupportBadge"},
        {pages::ProgressPage, pages::progress::ZipComponent, 1, "OnUnzipProgress"},
        {pages::ProgressPage, pages::progress::BackButton, 0, "OnProgressBack"},
        {pages::ProgressPage, pages::progress::InstallButton, 0, "OnInstallClicked"},
        {pages::ProgressPage, pages::progress::CancelButton, 0, "OnProgressExit"},
        {pages::FinishPage, pages::finish::FinishButton, 0, "OnFinishClicked"},
    };
    EXPECT_EQ(count, 16u);
    EXPECT_EQ(found, expected);
    // That each of them has a routine: EveryBoundHandlerNameHasARoutineInTheHandlerTable.
}

// The planted page binds one name the handler table answers, OnWelcomeNext, so only its two other
// names may be reported.
TEST(WizardPages, EveryBoundHandlerNameHasARoutineInTheHandlerTable) {
    // Beside the wizard's own pages, a page with names nobody answers, on the
    // page's own unit and on a control, shows that the check finds them.
    const std::string planted = std::string("page Planted 0x06020001 636x387 frame=none\n"
                                            "on 0 OnWelcomeNext\n"
                                            "on 1 OnNoSuchRoutine\n"
                                            "control ") +
                                kit::kButtonExKind +
                                " \"按钮EX1\" 0x06020002 0,0 88x32\n"
                                "on 0 OnFolderNaxt\n"
                                "end\n";
    struct Case {
        const char* name;
        runtime::PageSource source;
        std::set<std::string> unresolved;
    };
    // The wizard's own pages must leave no name unresolved.
    const Case cases[] = {
        {"the wizard's pages", wizard::WizardProgram().pages, {}},
        {"a planted page", runtime::PageSource{planted.c_str(), {}}, {"OnNoSuchRoutine", "OnFolderNaxt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageDescriptions pages;
        std::string error;
        // ASSERT stops the case on a read error, so UnresolvedNames never sees a half-read source.
        ASSERT_TRUE(runtime::ReadPageDescriptions(c.source, WizardKinds(), pages, error)) << error;
        // Both cases are checked against the same handler table the wizard program carries.
        EXPECT_EQ(UnresolvedNames(pages, wizard::WizardProgram().handlers), c.unresolved);
    }
}

}  // namespace
}  // namespace setup::test
