/*
 * Builds, once, the definition the run time starts the wizard from: its pages, its handlers, the
 * kit and ZIP support libraries, and the routines that prepare DLL functions and free loaded
 * libraries.
 */
#include "wizard/program.h"

#include "kit/kit_library.h"
#include "runtime/operations/dll_functions.h"
#include "wizard/handlers.h"
#include "wizard/pages/page_descriptions.h"
#include "zip_component/zip_component.h"

namespace setup::wizard {
namespace {

void PrepareDllFunctions() { runtime::ProgramDllFunctions(); }

}  // namespace

const runtime::ProgramDefinition& WizardProgram() {
    static const runtime::ProgramDefinition program{
        pages::WizardPages(),
        WizardHandlers(),
        {&kit::KitLibrary(), &zip::ZipComponentLibrary()},
        &PrepareDllFunctions,
        &runtime::FreeLoadedLibraries};
    return program;
}

}  // namespace setup::wizard
