// Property and event numbers of the kit's control kinds: a kind's own
// properties start at 8 in its fixed order; its own events come first,
// numbered from 0, and the kit's common pointer events follow them.
// Used by the page descriptions (by number) and by the wizard's handlers.
#pragma once

namespace setup::kit {

// Kinds as the page descriptions name them, with their property counts.
inline constexpr char kButtonExKind[] = "按钮EX";
inline constexpr char kChoiceboxExKind[] = "选择框EX";
inline constexpr char kEditboxExKind[] = "编辑框EX";
inline constexpr char kLabelExKind[] = "标签EX";
inline constexpr char kPictureExKind[] = "图片框EX";
inline constexpr char kProgressbarExKind[] = "进度条EX";
inline constexpr char kWindowExKind[] = "窗口EX";

namespace ButtonEx {
inline constexpr int kPropertyCount = 18;
inline constexpr int Text = 8;
inline constexpr int Skin = 9;  // byte-set list: light, (empty), highlighted, dimmed
inline constexpr int Font = 10;
inline constexpr int Visible = 12;
inline constexpr int Disabled = 15;
inline constexpr int Clicked = 0;
inline constexpr int kOwnEvents = 1;
}  // namespace ButtonEx

namespace ChoiceboxEx {
inline constexpr int kPropertyCount = 20;
inline constexpr int Text = 8;
inline constexpr int Checked = 10;
inline constexpr int Clicked = 0;
inline constexpr int kOwnEvents = 1;
}  // namespace ChoiceboxEx

namespace EditboxEx {
inline constexpr int kPropertyCount = 29;
inline constexpr int Text = 8;
inline constexpr int MultiLine = 9;  // bool: several lines, vertical scroll bar, read-only
inline constexpr int Font = 19;
inline constexpr int kOwnEvents = 0;
}  // namespace EditboxEx

namespace LabelEx {
inline constexpr int kPropertyCount = 23;
inline constexpr int Text = 8;
inline constexpr int Font = 12;
inline constexpr int Visible = 15;
inline constexpr int kOwnEvents = 0;
}  // namespace LabelEx

namespace PictureEx {
inline constexpr int kPropertyCount = 20;
inline constexpr int Picture = 12;  // PNG or JPEG file bytes
inline constexpr int Skin = 13;     // the frame image
inline constexpr int Visible = 14;
inline constexpr int kOwnEvents = 0;
inline constexpr int LeftButtonDown = 3;
}  // namespace PictureEx

namespace ProgressbarEx {
inline constexpr int kPropertyCount = 18;
inline constexpr int Position = 8;
inline constexpr int Maximum = 10;
inline constexpr int Skin = 12;  // byte-set list: frame, fill
inline constexpr int kOwnEvents = 0;
}  // namespace ProgressbarEx

namespace WindowEx {
inline constexpr int kPropertyCount = 43;
inline constexpr int Background = 12;
inline constexpr int CloseButtonSkin = 14;  // byte-set list: normal, hover, pressed
inline constexpr int Font = 24;
}  // namespace WindowEx

// The common pointer events, each with the pointer's x and y in the
// control: number = own events + offset.
enum PointerEvent : int {
    kMouseMoved = 0,
    kMouseEntered = 1,
    kMouseLeft = 2,
    kLeftButtonPressed = 3,
    kLeftButtonReleased = 4,
};

}  // namespace setup::kit
