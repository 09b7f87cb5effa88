#include "wizard/navigation_handlers.h"

#include <windows.h>

#include "kit/properties.h"
#include "resources/resources.h"
#include "runtime/memory.h"
#include "runtime/operations/dll_functions.h"
#include "runtime/operations/processes.h"
#include "runtime/pages.h"
#include "runtime/property_value.h"
#include "wizard/application_file.h"
#include "wizard/install_folder.h"
#include "wizard/page_change.h"
#include "wizard/pages/page_numbers.h"
#include "wizard/support_settings.h"

namespace setup::wizard {
namespace {

using runtime::PropertyValue;

constexpr char kOpenVerb[] = "open";

bool IsTicked(std::uint32_t page, std::uint32_t box) {
    return runtime::ReadControlProperty(page, box, kit::ChoiceboxEx::Checked).AsInt() == 1;
}

void SetNextEnabled(bool enabled) {
    runtime::WriteControlProperty(pages::LicencePage, pages::licence::NextButton, kit::ButtonEx::Disabled,
                                  PropertyValue::Bool(!enabled));
}

void ShowLicenceAccepted() {
    runtime::WriteControlProperty(pages::LicencePage, pages::licence::AcceptBox, kit::ChoiceboxEx::Checked,
                                  PropertyValue::Bool(true));
    SetNextEnabled(true);
}

}  // namespace

void OnWelcomeNext() { ChangePage(pages::WelcomePage, pages::LicencePage); }

void OnLicenceBack() { ChangePage(pages::LicencePage, pages::WelcomePage); }

void OnLicenceNext() { ChangePage(pages::LicencePage, pages::FolderPage); }

void OnLicenceExit() { ConfirmExit(pages::LicencePage); }

void OnLicenceAccept() {
    // The click has already toggled the box, so this is its new state.
    SetNextEnabled(IsTicked(pages::LicencePage, pages::licence::AcceptBox));
}

void OnFolderBack() { ChangePage(pages::FolderPage, pages::LicencePage, &ShowLicenceAccepted); }

void OnFolderExit() { ConfirmExit(pages::FolderPage); }

void OnProgressCreated() {
    runtime::WriteControlProperty(pages::ProgressPage, pages::progress::SupportBadge, kit::PictureEx::Picture,
                                  PropertyValue::Bytes(resources::SupportBadgePicture));
}

void OnProgressBack() { ChangePage(pages::ProgressPage, pages::FolderPage); }

void OnProgressExit() { ConfirmExit(pages::ProgressPage); }

void OnSupportBadge(int, int) { OpenUrl(SupportLink().get()); }

void OpenUrl(const char* link) {
    // Empty texts, not absent ones, for the parameters and the folder.
    runtime::CallShellExecute(nullptr, kOpenVerb, link, "", "", SW_SHOWNORMAL);
}

void OnFinishClicked() {
    if (IsTicked(pages::FinishPage, pages::finish::RunNowBox)) {
        // The application's full path in double quotes, so a folder with
        // spaces stays one program name, and nothing after it. A start that
        // fails is not reported: the installer ends either way.
        const runtime::RtText commandLine = QuotedInstallPath(ApplicationSuffix);
        runtime::RunProgram(commandLine.get(), false);
    }
    runtime::UnloadWindow(pages::FinishPage);
}

}  // namespace setup::wizard
