// The kit's control kinds, made by the run time from the page descriptions
// through KitLibrary() (kit_library.h). Their numbers are in properties.h.
#pragma once

#include <memory>

#include "runtime/control.h"

namespace setup::kit {

std::unique_ptr<runtime::Control> MakeButtonEx(const runtime::ControlSite& site);
std::unique_ptr<runtime::Control> MakeChoiceboxEx(const runtime::ControlSite& site);
std::unique_ptr<runtime::Control> MakeEditboxEx(const runtime::ControlSite& site);
std::unique_ptr<runtime::Control> MakeLabelEx(const runtime::ControlSite& site);
std::unique_ptr<runtime::Control> MakePictureEx(const runtime::ControlSite& site);
std::unique_ptr<runtime::Control> MakeProgressbarEx(const runtime::ControlSite& site);
std::unique_ptr<runtime::Control> MakeWindowEx(const runtime::ControlSite& site);

// The system window class of EditboxEx's window; WindowEx tells the page's
// edit boxes by it when it colours them.
inline constexpr char kEditWindowClass[] = "EDIT";

}  // namespace setup::kit
