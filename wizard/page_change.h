// The two moves every page of the wizard makes, going on to another page and
// the exit question, and the two-button question that the exit question and
// the reinstall question share. Implemented here; called by the wizard's handlers
// (navigation, folder check, install run), always on the UI thread.
#pragma once

#include <cstdint>

#include "common/byte_set.h"

namespace setup::wizard {

// Loads page `to` (fresh, shown and active) and then queues the unload of
// `from`, which goes once the calling handler has returned: exactly one page
// is loaded whenever the user can act again. `betweenLoadAndUnload` (may be
// null) writes to the fresh page before the old one is let go.
void ChangePage(std::uint32_t from, std::uint32_t to, void (*betweenLoadAndUnload)() = nullptr);

// Asks "确定退出软件安装吗？" in the kit's box; only "确定" unloads `page`,
// the last one loaded, which ends the installer. "取消" or a box closed any
// other way leaves the page as it was.
void ConfirmExit(std::uint32_t page);

// Asks `question` in the kit's box with two buttons, `confirmCaption` and
// "取消"; true only when the first was clicked ("取消" or a box closed any
// other way is false). The exit question and the reinstall question.
bool AskToConfirm(const ByteSet& windowIcon, const char* title, const ByteSet& picture,
                  const char* question, const char* confirmCaption);

}  // namespace setup::wizard
