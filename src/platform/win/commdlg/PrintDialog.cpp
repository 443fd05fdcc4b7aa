// The print dialog: the printers the printing layer knows, the default one without asking
// (PD_RETURNDEFAULT), or a choice of printer and copies.
#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/commdlg/CommonDialog.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/DialogTemplate.h"
#include "platform/win/dialogs/Dialogs.h"

namespace oxu::win {
namespace {

// Picks a printer from a catalogue supplied through SetPrinterCatalogue and returns it as the
// DEVNAMES and DEVMODE blocks a PRINTDLGW carries. PrintDlgW takes one snapshot of the printers
// and either delivers the default at once or runs PrintProc on that snapshot. Both ways end in
// Deliver, which replaces the handles in the record. The catalogue is shared by the whole process
// and guarded by its own lock, while the state of a dialog lives on the stack of PrintDlgW.
constexpr int kCopiesControl = 1154;

struct Catalogue {
  std::mutex lock;
  std::function<std::vector<PrinterInfo>()> list;
};

Catalogue& TheCatalogue() {
  // Allocated once and not deleted, so it can still be used while other static objects are being
  // destroyed.
  static auto* catalogue = new Catalogue;
  return *catalogue;
}

// The function runs with the lock held, so it must not call SetPrinterCatalogue or Printers
// itself: the mutex is not recursive. Without a catalogue the list is empty.
std::vector<PrinterInfo> Printers() {
  std::lock_guard hold(TheCatalogue().lock);
  return TheCatalogue().list ? TheCatalogue().list() : std::vector<PrinterInfo>{};
}

// Builds one movable block: the DEVNAMES header, then driver, device and port, each with a
// terminator. GHND zeroes the memory, so the terminators are already there and only the characters
// are copied.
HGLOBAL DevNames(const PrinterInfo& printer) {
  const std::u16string texts[] = {printer.driver, printer.name, printer.port};
  size_t characters = sizeof(DEVNAMES) / 2;
  for (const auto& t : texts) characters += t.size() + 1;
  HGLOBAL block = GlobalAlloc(GHND, characters * 2);
  auto* bytes = static_cast<char16_t*>(GlobalLock(block));
  if (!bytes) return nullptr;
  DEVNAMES names{};
  // Offsets count characters from the start of the block, not bytes. The header is 8 bytes, so the
  // driver is at 4; with a driver name of 8 characters the device name starts at 4 + 8 + 1 = 13.
  size_t at = sizeof(DEVNAMES) / 2;
  WORD* offsets[] = {&names.wDriverOffset, &names.wDeviceOffset, &names.wOutputOffset};
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = static_cast<WORD>(at);
    texts[i].copy(bytes + at, texts[i].size());
    at += texts[i].size() + 1;
  }
  names.wDefault = printer.isDefault ? DN_DEFAULTPRN : 0;
  // The header is copied last, once the loop has filled in its offsets.
  std::memcpy(bytes, &names, sizeof names);
  GlobalUnlock(block);
  return block;
}

HGLOBAL DevMode(const PrinterInfo& printer, WORD copies) {
  // At least a whole DEVMODEW even when the printer's own data is shorter, so the fields written
  // below lie inside the block. Longer data, with a driver's private part, is kept in full.
  HGLOBAL block = GlobalAlloc(GHND, std::max(sizeof(DEVMODEW), printer.devMode.size()));
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(block));
  if (!mode) return nullptr;
  if (!printer.devMode.empty()) {
    std::memcpy(mode, printer.devMode.data(), printer.devMode.size());
  } else {
    // Stops at 31 characters, leaving the last of the 32 as the terminator.
    printer.name.copy(mode->dmDeviceName, std::min<size_t>(printer.name.size(), 31));
    mode->dmSpecVersion = 0x0401;
    mode->dmSize = sizeof(DEVMODEW);
  }
  mode->dmFields |= 0x100;  // DM_COPIES
  mode->dmCopies = static_cast<SHORT>(std::max<WORD>(copies, 1));
  GlobalUnlock(block);
  return block;
}

// Frees the handles the caller passed in, so copies of them are no longer valid afterwards. The
// new blocks pass to the caller, who has to free them.
void Deliver(PRINTDLGW& record, const PrinterInfo& printer, WORD copies) {
  if (record.hDevNames) GlobalFree(record.hDevNames);
  if (record.hDevMode) GlobalFree(record.hDevMode);
  record.hDevNames = DevNames(printer);
  record.hDevMode = DevMode(printer, copies);
  record.nCopies = copies;
}

struct PrintDialog {
  PRINTDLGW* record;
  std::vector<PrinterInfo> printers;
};

INT_PTR PrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* d = reinterpret_cast<PrintDialog*>(GetPropW(dialog, u"OxuPrintDialog"));
  switch (message) {
    case WM_INITDIALOG: {
      d = reinterpret_cast<PrintDialog*>(lParam);
      SetPropW(dialog, u"OxuPrintDialog", d);
      HWND list = GetDlgItem(dialog, kPrinterControl);
      int chosen = 0;
      for (size_t i = 0; i < d->printers.size(); ++i) {
        SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(d->printers[i].name.c_str()));
        // The box has no CBS_SORT, so positions in it equal indexes into d->printers. IDOK relies
        // on this when it turns the selection back into a printer.
        if (d->printers[i].isDefault) chosen = static_cast<int>(i);
      }
      SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
      SetDlgItemInt(dialog, kCopiesControl, std::max<WORD>(d->record->nCopies, 1), FALSE);
      return TRUE;
    }
    case WM_COMMAND:
      if (!d || HIWORD(wParam) != BN_CLICKED) return FALSE;
      if (LOWORD(wParam) == IDOK) {
        const LRESULT chosen = SendDlgItemMessageW(dialog, kPrinterControl, CB_GETCURSEL, 0, 0);
        // With nothing selected the click is ignored and the dialog stays open.
        if (chosen < 0) return TRUE;
        BOOL ok = FALSE;
        UINT copies = GetDlgItemInt(dialog, kCopiesControl, &ok, FALSE);
        // An empty field counts as 1 copy, 0 is raised to 1 and 20000 is cut to 9999, which also
        // fits the signed dmCopies. Print Setup has no copies field, so ok is FALSE there and the
        // count is 1.
        Deliver(*d->record, d->printers[static_cast<size_t>(chosen)], static_cast<WORD>(ok ? std::clamp<UINT>(copies, 1, 9999) : 1));
        EndDialog(dialog, IDOK);
      } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    case WM_NCDESTROY: RemovePropW(dialog, u"OxuPrintDialog"); return FALSE;
    default: return FALSE;
  }
}

std::vector<uint8_t> Template(bool setup) {
  constexpr DWORD kTab = WS_VISIBLE | WS_TABSTOP;
  DialogTemplateWriter writer(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 220, 80,
                              setup ? u"Print Setup" : u"Print");
  writer.Font(8, u"MS Shell Dlg")
      .Item(0x82, static_cast<DWORD>(-1), u"&Name:", WS_VISIBLE | SS_LEFT, 7, 9, 30, 8)
      .Item(0x85, kPrinterControl, u"", kTab | CBS_DROPDOWNLIST | WS_VSCROLL, 40, 7, 173, 80);
  // Print Setup leaves out the copies row; the other controls keep their places.
  if (!setup) {
    writer.Item(0x82, static_cast<DWORD>(-1), u"Number of &copies:", WS_VISIBLE | SS_LEFT, 7, 31, 70, 8)
        .Item(0x81, kCopiesControl, u"", kTab | WS_BORDER | ES_NUMBER, 80, 29, 30, 13);
  }
  writer.Item(0x80, IDOK, u"OK", kTab | BS_DEFPUSHBUTTON, 107, 59, 50, 14)
      .Item(0x80, IDCANCEL, u"Cancel", kTab | BS_PUSHBUTTON, 163, 59, 50, 14);
  return writer.Bytes();
}

}  // namespace

void SetPrinterCatalogue(std::function<std::vector<PrinterInfo>()> catalogue) {
  std::lock_guard hold(TheCatalogue().lock);
  TheCatalogue().list = std::move(catalogue);
}

}  // namespace oxu::win

BOOL PrintDlgW(PRINTDLGW* record) {
  using namespace oxu::win;
  // Clears the error of an earlier call, so that one read after this call belongs to it.
  SetCommonDialogError(0);
  if (!record) {
    SetCommonDialogError(CDERR_INITIALIZATION);
    return FALSE;
  }
  std::vector<PrinterInfo> printers = Printers();
  if (printers.empty()) {
    SetCommonDialogError(PDERR_NODEFAULTPRN);
    return FALSE;
  }
  if (record->Flags & PD_RETURNDEFAULT) {
    auto it = std::find_if(printers.begin(), printers.end(), [](const PrinterInfo& p) { return p.isDefault; });
    // When no printer is marked as default, the first one stands in, with DN_DEFAULTPRN left clear
    // by DevNames.
    Deliver(*record, it == printers.end() ? printers.front() : *it, 1);
    return TRUE;
  }
  PrintDialog d{record, printers};
  return RunCommonDialog(Template(record->Flags & PD_PRINTSETUP), record->hwndOwner, PrintProc, reinterpret_cast<LPARAM>(&d),
                         ModalKind::PrintDialog) == IDOK;
}
