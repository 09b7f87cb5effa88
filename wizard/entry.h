// The program entry: the one routine through which the process hands itself
// to the wizard. Called by WinMain (app/main.cpp).
#pragma once

namespace setup::wizard {

// Sets up the run time and the floating-point unit, registers the exit
// callback that releases the install folder (wizard/install_folder.h), loads
// WelcomePage and runs the message loop; returns 0 once no page is left.
int SetupEntry();

}  // namespace setup::wizard
