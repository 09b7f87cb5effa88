/*
 * Describes the wizard's five pages as one text and hands it to the run time as a PageSource,
 * together with the resources from PageResources(). Each page line gives a page's name, number,
 * size and frame. Each control line under it gives a kind, name, number, position and size. Its
 * "set" lines write a property number with a typed value, and its "on" lines bind an event number
 * to a handler name, which WizardHandlers() resolves. A value written @Name comes from the
 * resources, and "-" marks a slot that is given no resource.
 */
#include "wizard/pages/page_descriptions.h"

#include "wizard/pages/page_resources.h"

namespace setup::pages {
namespace {

// Property numbers used below (kit/properties.h):
//   按钮EX   8 text, 9 skin (light, -, highlighted, dimmed), 10 font, 12 visible, 15 disabled
//   选择框EX 8 text, 10 checked
//   编辑框EX 8 text, 9 multi-line, 19 font
//   标签EX   8 text, 12 font, 15 visible
//   图片框EX 12 picture, 13 frame skin, 14 visible
//   进度条EX 8 position, 10 maximum, 12 skin (frame, fill)
//   窗口EX   12 background, 14 close-button skin (normal, hover, pressed), 24 font
// Events: a button's or tick box's click is 0, a picture's left-button press
// 3, the ZIP component's progress 1, a page's created event 0.
constexpr char kWizardPages[] = R"(
page WelcomePage 0x52010001 636x387 frame=none
  control 按钮EX "按钮EX1" 0x16010003 240,296 152x40
    set 9 bytes @StartButton.light - @StartButton.highlighted @StartButton.dimmed
    set 10 text "宋体,12"
    on 0 OnWelcomeNext
  control 窗口EX "窗口EX1" 0x16010002 0,0 48x48
    set 12 bytes @RedBackground
    set 14 bytes @CloseButtonNormal @CloseButtonHover @CloseButtonPressed
    set 24 text "宋体,12"
end

page LicencePage 0x52010007 636x387 frame=default
  control 编辑框EX "编辑框EX1" 0x1601000A 136,56 456x200
    set 9 bool true
    set 8 text @LicenceText
    set 19 text "宋体,12"
  control 选择框EX "选择框EX1" 0x1601000D 136,280 136x24
    set 8 text "同意用户许可协议"
    set 10 bool false
    on 0 OnLicenceAccept
  control 按钮EX "按钮EX2" 0x16010015 328,328 88x32
    set 9 bytes @BackButton.light - @BackButton.highlighted @BackButton.dimmed
    set 10 text "宋体,12"
    on 0 OnLicenceBack
  control 按钮EX "按钮EX1" 0x16010008 424,328 88x32
    set 9 bytes @NextButton.light - @NextButton.highlighted @NextButton.dimmed
    set 10 text "宋体,12"
    set 15 bool true
    on 0 OnLicenceNext
  control 按钮EX "按钮EX3" 0x16010016 520,328 88x32
    set 9 bytes @CancelButton.light - @CancelButton.highlighted @CancelButton.dimmed
    set 10 text "宋体,12"
    on 0 OnLicenceExit
  control 窗口EX "窗口EX1" 0x16010009 8,8 48x48
    set 12 bytes @YellowBackground
    set 14 bytes @CloseButtonNormal @CloseButtonHover @CloseButtonPressed
    set 24 text "宋体,12"
end

page FolderPage 0x5201001D 636x387 frame=default
  control 编辑框EX "编辑框EX1" 0x1601001F 136,56 456x200
    set 9 bool true
    set 8 text @ReadmeText
    set 19 text "宋体,12"
  control 标签EX "标签EX1" 0x16010024 24,280 72x26
    set 8 text "安装目录"
    set 12 text "宋体,12"
  control 编辑框EX "编辑框EX2" 0x16010025 93,281 419x25
    set 8 text "D:\Program Files\draw"
    set 19 text "宋体,12"
  control 按钮EX "按钮EX4" 0x16010026 519,278 88x32
    set 9 bytes @BrowseButton.light - @BrowseButton.highlighted @BrowseButton.dimmed
    set 10 text "宋体,12"
    on 0 OnFolderBrowse
  control 按钮EX "按钮EX2" 0x16010021 328,328 88x32
    set 9 bytes @BackButton.light - @BackButton.highlighted @BackButton.dimmed
    set 10 text "宋体,12"
    on 0 OnFolderBack
  control 按钮EX "按钮EX1" 0x16010022 424,328 88x32
    set 9 bytes @NextButton.light - @NextButton.highlighted @NextButton.dimmed
    set 10 text "宋体,12"
    on 0 OnFolderNext
  control 按钮EX "按钮EX3" 0x16010023 520,328 88x32
    set 9 bytes @CancelButton.light - @CancelButton.highlighted @CancelButton.dimmed
    set 10 text "宋体,12"
    on 0 OnFolderExit
  control 窗口EX "窗口EX1" 0x1601001E 8,8 48x48
    set 12 bytes @YellowBackground
    set 14 bytes @CloseButtonNormal @CloseButtonHover @CloseButtonPressed
    set 24 text "宋体,12"
end

page ProgressPage 0x52010068 636x387 frame=default
  on 0 OnProgressCreated
  control 标签EX "标签EX1" 0x1601006C 15,278 72x26
    set 12 text "宋体,12"
  control 标签EX "标签EX2" 0x16010071 87,278 520x46
    set 12 text "宋体,12"
  control 进度条EX "进度条EX1" 0x16010072 16,232 592x25
    set 8 int 0
    set 10 int 100
    set 12 bytes @ProgressFrame @ProgressFill
  control 标签EX "标签EX3" 0x16010132 32,336 112x16
    set 8 text "联系岚柚技术员"
    set 12 text "宋体,12"
    set 15 bool false
  control 图片框EX "图片框EX2" 0x16010131 144,335 80x20
    set 13 bytes @ProgressFrame
    set 14 bool false
    on 3 OnSupportBadge
  control ZIP压缩 "ZIP压缩1" 0x160100F7 544,80 26x26
    on 1 OnUnzipProgress
  control 按钮EX "按钮EX2" 0x1601006E 336,327 88x32
    set 9 bytes @BackButton.light - @BackButton.highlighted @BackButton.dimmed
    set 10 text "宋体,12"
    on 0 OnProgressBack
  control 按钮EX "按钮EX1" 0x1601006F 432,327 88x32
    set 9 bytes @NextButton.light - @NextButton.highlighted @NextButton.dimmed
    set 10 text "宋体,12"
    on 0 OnInstallClicked
  control 按钮EX "按钮EX3" 0x16010070 528,327 88x32
    set 9 bytes @CancelButton.light - @CancelButton.highlighted @CancelButton.dimmed
    set 10 text "宋体,12"
    on 0 OnProgressExit
  control 窗口EX "窗口EX1" 0x16010069 8,8 48x48
    set 12 bytes @RedBackground
    set 14 bytes @CloseButtonNormal @CloseButtonHover @CloseButtonPressed
    set 24 text "宋体,12"
end

page FinishPage 0x520100B6 636x387 frame=default
  control 选择框EX "选择框EX1" 0x1601011D 248,280 160x32
    set 8 text "安装成功，运行抽奖软件"
    set 10 bool true
  control 按钮EX "按钮EX1" 0x160100BC 275,320 109x35
    set 9 bytes @FinishButton - - -
    set 10 text "宋体,12"
    on 0 OnFinishClicked
  control 窗口EX "窗口EX1" 0x160100BE 8,8 48x48
    set 12 bytes @RedBackground
    set 14 bytes @CloseButtonNormal @CloseButtonHover @CloseButtonPressed
    set 24 text "宋体,12"
end
)";

}  // namespace

// Several controls start in the state that the handlers later change. LicencePage's Next starts
// disabled (15 true) with the accept box unticked, so only OnLicenceAccept enables it.
// ProgressPage's support label and badge start hidden until ShowFailure shows them. Its progress
// bar runs from 0 to 100, the range that OnUnzipProgress writes. FinishPage's run-now box starts
// ticked, so OnFinishClicked starts the application unless it is unticked. The folder box's
// default path sits in a raw string, so each backslash stays single.
runtime::PageSource WizardPages() { return runtime::PageSource{kWizardPages, PageResources()}; }

}  // namespace setup::pages
