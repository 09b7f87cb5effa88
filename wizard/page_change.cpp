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
constexpr char kCancelCaption[] = "取消";
constexpr int kConfirmed = 1;  // the first caption

}  // namespace

void ChangePage(std::uint32_t from, std::uint32_t to, void (*betweenLoadAndUnload)()) {
    // A page that cannot be made is not looked at: the current page goes all
    // the same, and with no page left the installer ends.
    runtime::LoadWindow(to);
    if (betweenLoadAndUnload) betweenLoadAndUnload();
    runtime::UnloadWindow(from);
}

bool AskToConfirm(const ByteSet& windowIcon, const char* title, const ByteSet& picture,
                  const char* question, const char* confirmCaption) {
    const runtime::TextArray captions = runtime::CopyRuntimeTexts({confirmCaption, kCancelCaption});
    return kit::MessageBoxEx(windowIcon, title, picture, question, {}, captions) == kConfirmed;
}

void ConfirmExit(std::uint32_t page) {
    if (AskToConfirm(resources::ExitBoxIcon, kExitTitle, resources::ExitBoxPicture, kExitQuestion,
                     kExitConfirmCaption)) {
        runtime::UnloadWindow(page);
    }
}

}  // namespace setup::wizard
