// The window system's own classes, registered once before the first class is looked up.
#include <mutex>

#include "platform/win/WindowClass.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/ControlBase.h"
#include "platform/win/controls/ControlProcs.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/menus/MenuModel.h"

namespace oxu::win {

// Cheap to call before each lookup: after the first run the flag makes it return at once, and
// threads arriving during that run wait until the whole table is registered. Nothing called from
// the lambda may come back here, since it would wait on its own call.
void EnsureSystemClasses() {
  static std::once_flag once;
  std::call_once(once, [] {
    using namespace controls;
    // DLGWINDOWEXTRA reserves the per-window bytes that a dialog procedure's standard slots need.
    AddControlClass(u"#32770", DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, DLGWINDOWEXTRA);
    // CS_HREDRAW and CS_VREDRAW repaint the whole control when its width or height changes, which
    // suits content placed relative to the edges.
    AddControlClass(u"BUTTON", ButtonProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    AddControlClass(u"STATIC", StaticProc, CS_DBLCLKS, IDC_ARROW);
    AddControlClass(u"EDIT", EditProc, CS_DBLCLKS, IDC_IBEAM);
    AddControlClass(u"LISTBOX", ListBoxProc, CS_DBLCLKS, IDC_ARROW);
    // The list of a combo box shares ListBoxProc with LISTBOX, so a change to that procedure
    // affects both classes.
    AddControlClass(u"ComboLBox", ListBoxProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
    AddControlClass(u"COMBOBOX", ComboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    AddControlClass(u"#32768", MenuPopupProc, CS_DROPSHADOW | CS_SAVEBITS | CS_DBLCLKS, IDC_ARROW, 0);
    AddControlClass(u"SCROLLBAR", ScrollBarControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0);
    AddControlClass(TRACKBAR_CLASSW, TrackbarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    // Without CS_DBLCLKS a quick second click arrives as another plain button press.
    AddControlClass(PROGRESS_CLASSW, ProgressProc, CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    AddControlClass(UPDOWN_CLASSW, UpDownProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    AddControlClass(WC_TABCONTROLW, TabControlProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    AddControlClass(TOOLTIPS_CLASSW, TooltipProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW);
    AddControlClass(WC_TREEVIEWW, TreeViewProc, CS_DBLCLKS, IDC_ARROW);
    AddControlClass(WC_LISTVIEWW, ListViewProc, CS_DBLCLKS, IDC_ARROW);
    AddControlClass(MONTHCAL_CLASSW, MonthCalendarProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW);
    AddControlClass(ANIMATE_CLASSW, AnimateProc, CS_DBLCLKS, IDC_ARROW);
    AddControlClass(RICHEDIT_CLASSW, RichEditProc, CS_DBLCLKS, IDC_IBEAM);
    AddControlClass(WC_COMBOBOXEXW, ComboBoxExProc, CS_DBLCLKS, IDC_ARROW);
  });
}

}  // namespace oxu::win
