#include "wizard/program.h"

#include "kit/kit_library.h"
#include "resources/pages/page_descriptions.h"
#include "resources/pages/page_numbers.h"
#include "runtime/component.h"
#include "runtime/operations/dll_functions.h"
#include "wizard/handlers.h"

namespace setup::wizard {
namespace {

std::unique_ptr<runtime::Control> MakeZipComponentStandIn(const runtime::ControlSite& site) {
    return std::make_unique<runtime::Component>(site);
}

// Until the extraction's own library provides the ZIP component, ProgressPage
// gets a plain component of that kind, so the page loads and the component
// can be found; it unpacks nothing.
const runtime::SupportLibrary& ZipComponentStandIn() {
    static const runtime::SupportLibrary library{
        "zip_component_stand_in", {{pages::kZipComponentKind, 8, &MakeZipComponentStandIn}}, nullptr, nullptr};
    return library;
}

void PrepareDllFunctions() { runtime::ProgramDllFunctions(); }

}  // namespace

const runtime::ProgramDefinition& WizardProgram() {
    static const runtime::ProgramDefinition program{
        pages::WizardPages(),
        WizardHandlers(),
        {&kit::KitLibrary(), &ZipComponentStandIn()},
        &PrepareDllFunctions,
        &runtime::FreeLoadedLibraries};
    return program;
}

}  // namespace setup::wizard
