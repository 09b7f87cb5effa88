#include "kit/kit_library.h"

#include "kit/controls.h"
#include "kit/graphics.h"
#include "kit/properties.h"

namespace setup::kit {
namespace {

// The kit's GDI+ session: made when the run time attaches the kit, ended in
// the end routine. A process that never runs the end routine keeps it to its
// exit, so nothing drawn outlives GDI+.
GdiplusSession* g_session = nullptr;

void AttachKit(runtime::NotifyRoutine) {
    if (!g_session) g_session = new GdiplusSession();
}

void EndKit() {
    delete g_session;
    g_session = nullptr;
}

}  // namespace

const runtime::SupportLibrary& KitLibrary() {
    static const runtime::SupportLibrary library{
        "setup_kit",
        {
            {kButtonExKind, ButtonEx::kPropertyCount, &MakeButtonEx},
            {kChoiceboxExKind, ChoiceboxEx::kPropertyCount, &MakeChoiceboxEx},
            {kEditboxExKind, EditboxEx::kPropertyCount, &MakeEditboxEx},
            {kLabelExKind, LabelEx::kPropertyCount, &MakeLabelEx},
            {kPictureExKind, PictureEx::kPropertyCount, &MakePictureEx},
            {kProgressbarExKind, ProgressbarEx::kPropertyCount, &MakeProgressbarEx},
            {kWindowExKind, WindowEx::kPropertyCount, &MakeWindowEx},
        },
        &AttachKit,
        &EndKit};
    return library;
}

}  // namespace setup::kit
