// A tree view (the folder dialog's folder tree) worked as a user works it:
// finding an item by the text it shows and clicking it for real. For the
// desktop tests that answer the system's folder dialog from a helper thread.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "tests/support/desktop.h"

namespace setup::test {

inline std::string TreeItemText(HWND tree, HTREEITEM item) {
    char text[MAX_PATH] = "";
    TVITEMA data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    ::SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

inline HTREEITEM TreeRoot(HWND tree) {
    return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}

// The first child of `parent` whose text holds `part`, waiting (without
// serving the queue: the dialog's thread fills the tree) for it to appear;
// null when none does.
inline HTREEITEM FindTreeItem(HWND tree, HTREEITEM parent, const std::string& part) {
    const auto next = [tree](HTREEITEM item, WPARAM relation) {
        return reinterpret_cast<HTREEITEM>(::SendMessageA(tree, TVM_GETNEXTITEM, relation,
                                                          reinterpret_cast<LPARAM>(item)));
    };
    HTREEITEM found = nullptr;
    PollUntil([&] {
        for (HTREEITEM item = next(parent, TVGN_CHILD); item && !found; item = next(item, TVGN_NEXT))
            if (TreeItemText(tree, item).find(part) != std::string::npos) found = item;
        return found != nullptr;
    });
    return found;
}

// Clicks the label of a tree item.
inline void ClickTreeItem(HWND tree, HTREEITEM item) {
    // TVM_GETITEMRECT takes the item in the first bytes of the rectangle.
    RECT rect{};
    std::memcpy(&rect, &item, sizeof item);
    if (!::SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect))) return;
    ClickAt(ClientToScreenPoint(tree, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

}  // namespace setup::test
