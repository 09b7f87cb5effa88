// Process entry of setup.exe: the wizard's entry, then the run time's end
// routine; the process exits with the code of the loop's quit message.
#include <windows.h>

#include "runtime/runtime.h"
#include "wizard/entry.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    setup::wizard::SetupEntry();
    return setup::runtime::EndProgramRoutine();
}
