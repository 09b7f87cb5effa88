// The program entry: the one routine through which the process hands itself
// to the wizard. Called by WinMain (app/main.cpp).
#pragma once

namespace setup::wizard {

// Sets up the run time, the floating-point unit and the globals, registers
// the exit callback, loads WelcomePage and runs the message loop; returns 0
// once no page is left.
int SetupEntry();

// The program's global initialisation: nothing to do, InstallDir starts absent.
void InitGlobals();

// Exit callback: releases InstallDir when it is present.
void ReleaseInstallDir();

}  // namespace setup::wizard
