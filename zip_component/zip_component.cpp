#include "zip_component/zip_component.h"

#include <memory>

#include "extract/extraction_driver.h"
#include "runtime/component.h"
#include "zip_component/entry_progress.h"
#include "zip_component/runtime_link.h"

namespace setup::zip {
namespace {

// The component has no look and no properties of its own: the run time's
// plain component with its hidden window carries it on the page.
std::unique_ptr<runtime::Control> MakeZipComponent(const runtime::ControlSite& site) {
    return std::make_unique<runtime::Component>(site);
}

constexpr int kZipComponentPropertyCount = runtime::kFirstOwnProperty;

}  // namespace

const runtime::SupportLibrary& ZipComponentLibrary() {
    static const runtime::SupportLibrary library{
        "zip_component",
        {{kZipComponentKind, kZipComponentPropertyCount, &MakeZipComponent}},
        &AttachNotifyRoutine,
        nullptr};
    return library;
}

int UnzipToFolder(std::uint32_t windowNumber, std::uint32_t controlNumber,
                  const char* archivePath, const char* targetFolder) {
    extract::ExtractionProgress progress;
    // Looked up before the arguments are: a component whose page is not
    // loaded ends the program even when the call would do nothing.
    const auto* control = reinterpret_cast<const runtime::Control*>(
        NotifyRuntime(runtime::kNotifyFindComponent, static_cast<std::intptr_t>(windowNumber),
                      static_cast<std::intptr_t>(controlNumber)));
    ComponentAddress component;
    if (control) {
        component = {control->window(), control->windowNumber(), control->controlNumber()};
        progress.component = &component;
    }
    // Null means the caller gave nothing: no run, no event, the last path kept.
    if (!archivePath || !targetFolder) return extract::kExtractMissing;
    progress.AttachReceiver(&ReportEntryProgress);
    return extract::ExtractArchive(progress, archivePath, targetFolder);
}

char* LastExtractedPath(std::uint32_t /*windowNumber*/, std::uint32_t /*controlNumber*/) {
    return CopyRuntimeText(CurrentEntryPath().Text());
}

}  // namespace setup::zip
