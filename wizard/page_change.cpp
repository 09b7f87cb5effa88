#include "wizard/page_change.h"

#include "kit/message_box/message_box.h"
#include "resources/resources.h"
#include "runtime/memory.h"
#include "runtime/pages.h"

namespace setup::wizard {
namespace {

constexpr char kExitTitle[] = "退出";
constexpr char kExitQuestion[] = "确定退出软件安装吗？";
constexpr char kExitConfirmCaption[] = "确定";
constexpr char kExitCancelCaption[] = "取消";
constexpr int kExitConfirmed = 1;  // the first caption

runtime::TextArray ExitCaptions() {
    runtime::TextArray captions;
    captions.emplace_back(runtime::CopyRuntimeText(kExitConfirmCaption));
    captions.emplace_back(runtime::CopyRuntimeText(kExitCancelCaption));
    return captions;
}

}  // namespace

void ChangePage(std::uint32_t from, std::uint32_t to, void (*betweenLoadAndUnload)()) {
    // A page that cannot be made is not looked at: the current page goes all
    // the same, and with no page left the installer ends.
    runtime::LoadWindow(to);
    if (betweenLoadAndUnload) betweenLoadAndUnload();
    runtime::UnloadWindow(from);
}

void ConfirmExit(std::uint32_t page) {
    const runtime::TextArray captions = ExitCaptions();
    const int answer = kit::MessageBoxEx(resources::ExitBoxIcon, kExitTitle, resources::ExitBoxPicture,
                                         kExitQuestion, {}, captions);
    if (answer == kExitConfirmed) runtime::UnloadWindow(page);
}

}  // namespace setup::wizard
