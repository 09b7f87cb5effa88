// The numbers by which the wizard's handlers address the five pages and
// their controls; the page descriptions (page_descriptions.cpp) give the
// same numbers, and a test holds the two together.
#pragma once

#include <cstdint>

namespace setup::pages {

inline constexpr std::uint32_t WelcomePage = 0x52010001;
inline constexpr std::uint32_t LicencePage = 0x52010007;
inline constexpr std::uint32_t FolderPage = 0x5201001D;
inline constexpr std::uint32_t ProgressPage = 0x52010068;
inline constexpr std::uint32_t FinishPage = 0x520100B6;

namespace welcome {
inline constexpr std::uint32_t StartButton = 0x16010003;   // 按钮EX1
inline constexpr std::uint32_t WindowSkin = 0x16010002;    // 窗口EX1
}  // namespace welcome

namespace licence {
inline constexpr std::uint32_t LicenceText = 0x1601000A;   // 编辑框EX1
inline constexpr std::uint32_t AcceptBox = 0x1601000D;     // 选择框EX1
inline constexpr std::uint32_t BackButton = 0x16010015;    // 按钮EX2
inline constexpr std::uint32_t NextButton = 0x16010008;    // 按钮EX1
inline constexpr std::uint32_t CancelButton = 0x16010016;  // 按钮EX3
inline constexpr std::uint32_t WindowSkin = 0x16010009;    // 窗口EX1
}  // namespace licence

namespace folder {
inline constexpr std::uint32_t ReadmeText = 0x1601001F;    // 编辑框EX1
inline constexpr std::uint32_t FolderLabel = 0x16010024;   // 标签EX1
inline constexpr std::uint32_t FolderBox = 0x16010025;     // 编辑框EX2
inline constexpr std::uint32_t BrowseButton = 0x16010026;  // 按钮EX4
inline constexpr std::uint32_t BackButton = 0x16010021;    // 按钮EX2
inline constexpr std::uint32_t NextButton = 0x16010022;    // 按钮EX1
inline constexpr std::uint32_t CancelButton = 0x16010023;  // 按钮EX3
inline constexpr std::uint32_t WindowSkin = 0x1601001E;    // 窗口EX1
}  // namespace folder

namespace progress {
inline constexpr std::uint32_t CaptionLabel = 0x1601006C;  // 标签EX1
inline constexpr std::uint32_t StatusLine = 0x16010071;    // 标签EX2
inline constexpr std::uint32_t ProgressBar = 0x16010072;   // 进度条EX1
inline constexpr std::uint32_t SupportLabel = 0x16010132;  // 标签EX3
inline constexpr std::uint32_t SupportBadge = 0x16010131;  // 图片框EX2
inline constexpr std::uint32_t ZipComponent = 0x160100F7;  // ZIP压缩1
inline constexpr std::uint32_t BackButton = 0x1601006E;    // 按钮EX2
inline constexpr std::uint32_t InstallButton = 0x1601006F; // 按钮EX1
inline constexpr std::uint32_t CancelButton = 0x16010070;  // 按钮EX3
inline constexpr std::uint32_t WindowSkin = 0x16010069;    // 窗口EX1
}  // namespace progress

namespace finish {
inline constexpr std::uint32_t RunNowBox = 0x1601011D;     // 选择框EX1
inline constexpr std::uint32_t FinishButton = 0x160100BC;  // 按钮EX1
inline constexpr std::uint32_t WindowSkin = 0x160100BE;    // 窗口EX1
}  // namespace finish

}  // namespace setup::pages
