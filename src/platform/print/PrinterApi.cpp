// The printers, their settings and capabilities, as the spooler's calls answer them; and the
// printers the print dialog offers.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/kernel/last_error.h"
#include "platform/print/PrinterSettings.h"

using namespace oxu::print;

namespace {

constexpr DWORD ERROR_INVALID_PRINTER_NAME = 1801;
constexpr LONG kIdOk = 1;
// Characters, not bytes, that each name takes in the caller's array; callers size their buffers by
// the count times this.
constexpr size_t kPaperNameSlot = 64;
constexpr size_t kBinNameSlot = 24;

// What a printer handle points to: the printer as the server described it when it was opened.
// Calls on the handle answer from this copy and do not ask the server again.
struct OpenPrinter {
  PrinterModel model;
};

// The handles given out and not yet closed; `lock` guards the set.
struct OpenPrinters {
  std::mutex lock;
  std::set<OpenPrinter*> live;
};

OpenPrinters& TheOpenPrinters() {
  // Allocated and never deleted, so no destructor runs at exit and a late call still finds the
  // lock and the set.
  static auto* printers = new OpenPrinters;
  return *printers;
}

// Looks the handle up by its address alone, so a null, closed or foreign handle gives null without
// being read. The lock covers only the lookup: the caller has to keep the handle open while it
// uses the result.
OpenPrinter* FindOpen(HPRINTER handle) {
  OpenPrinters& printers = TheOpenPrinters();
  std::lock_guard hold(printers.lock);
  auto* printer = static_cast<OpenPrinter*>(handle);
  return printers.live.count(printer) ? printer : nullptr;
}

// Records first, then the texts they point to, in one caller's buffer.
class RecordPacker {
 public:
  // The texts start right behind `recordBytes`. Nothing here checks the buffer's end, so callers
  // first work out the full size and turn a smaller buffer away.
  RecordPacker(BYTE* buffer, size_t recordBytes)
      : buffer_(buffer), text_(reinterpret_cast<char16_t*>(buffer + recordBytes)) {}
  LPWSTR Put(const std::u16string& text) {
    LPWSTR at = text_;
    text.copy(at, text.size());
    at[text.size()] = u'\0';
    text_ += text.size() + 1;
    return at;
  }
  BYTE* Record(size_t offset) const { return buffer_ + offset; }

 private:
  BYTE* buffer_;
  char16_t* text_;
};

// Counts the terminating null, as Put writes it; the size calculations rely on the two agreeing.
size_t TextUnits(const std::u16string& text) { return text.size() + 1; }

BOOL TooSmall(DWORD* needed, size_t bytes) {
  if (needed) *needed = static_cast<DWORD>(bytes);
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return FALSE;
}

// Fills fixed slots of `slot` characters, each ended by a null when it is shorter.
void PutSlots(LPWSTR output, size_t slot, const std::vector<std::u16string>& names) {
  // With slots of 24, a name of 30 characters is cut to 24 and has no null; one of 10 is followed
  // by 14 nulls.
  for (size_t i = 0; i < names.size(); ++i) {
    char16_t* at = output + i * slot;
    std::fill(at, at + slot, u'\0');
    names[i].copy(at, std::min(names[i].size(), slot));
  }
}

std::vector<oxu::win::PrinterInfo> DialogPrinters() {
  std::vector<oxu::win::PrinterInfo> printers;
  CupsSession session;
  if (!session.IsOpen()) return printers;
  for (const PrinterSummary& summary : session.List()) {
    oxu::win::PrinterInfo info{summary.name, summary.driver, summary.port, summary.isDefault, {}};
    // A printer that is not found again is still offered, with empty settings.
    if (cups_dest_t* dest = session.Find(summary.name)) {
      const DEVMODEW settings = DefaultDevMode(session.Describe(dest));
      const auto* bytes = reinterpret_cast<const uint8_t*>(&settings);
      info.devMode.assign(bytes, bytes + sizeof settings);
    }
    printers.push_back(std::move(info));
  }
  return printers;
}

// The print dialog offers the spooler's printers from the start.
[[maybe_unused]] const bool kDialogPrinters = (oxu::win::SetPrinterCatalogue(DialogPrinters), true);

}  // namespace

// Made to be called twice: first for the size in `needed`, then with a buffer of that size. The
// server is asked both times, so the second call can need more than the first reported.
BOOL EnumPrintersW(DWORD flags, LPWSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
  // Cleared first, so every failing path reports no records.
  if (returned) *returned = 0;
  if (level != 4 && level != 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<PrinterSummary> printers = ListPrinters();
  if (flags & PRINTER_ENUM_DEFAULT) std::erase_if(printers, [](const PrinterSummary& p) { return !p.isDefault; });
  const size_t record = level == 4 ? sizeof(PRINTER_INFO_4W) : sizeof(PRINTER_INFO_2W);
  size_t units = 0;
  for (const PrinterSummary& p : printers)
    units += TextUnits(p.name) + (level == 2 ? TextUnits(p.port) + TextUnits(p.driver) : 0);
  // At level 4, printers named "A" and "Lab" need two records and 2 + 4 units, which is 12 bytes
  // of text.
  const size_t bytes = record * printers.size() + units * sizeof(char16_t);
  if (needed) *needed = static_cast<DWORD>(bytes);
  // Without printers nothing is needed, so even a null buffer succeeds, with none returned.
  if (buffer == nullptr || size < bytes) return printers.empty() ? TRUE : TooSmall(needed, bytes);
  // Fields that are not set below read as null or zero.
  std::memset(buffer, 0, bytes);
  RecordPacker packer(buffer, record * printers.size());
  for (size_t i = 0; i < printers.size(); ++i) {
    const DWORD attributes = PRINTER_ATTRIBUTE_LOCAL | (printers[i].isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    if (level == 4) {
      auto* info = reinterpret_cast<PRINTER_INFO_4W*>(packer.Record(i * record));
      info->pPrinterName = packer.Put(printers[i].name);
      info->Attributes = attributes;
    } else {
      auto* info = reinterpret_cast<PRINTER_INFO_2W*>(packer.Record(i * record));
      info->pPrinterName = packer.Put(printers[i].name);
      info->pPortName = packer.Put(printers[i].port);
      info->pDriverName = packer.Put(printers[i].driver);
      info->Attributes = attributes;
    }
  }
  if (returned) *returned = static_cast<DWORD>(printers.size());
  return TRUE;
}

BOOL OpenPrinterW(LPCWSTR name, HPRINTER* printer, void*) {
  if (printer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *printer = nullptr;
  // The server is asked before the lock is taken, so a slow answer does not hold up calls on other
  // handles. A null name fails like an unknown one.
  std::optional<PrinterModel> model = name ? DescribePrinter(name) : std::nullopt;
  if (!model) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
  }
  auto* opened = new OpenPrinter{std::move(*model)};
  OpenPrinters& printers = TheOpenPrinters();
  std::lock_guard hold(printers.lock);
  printers.live.insert(opened);
  *printer = opened;
  return TRUE;
}

BOOL ClosePrinter(HPRINTER handle) {
  OpenPrinters& printers = TheOpenPrinters();
  std::lock_guard hold(printers.lock);
  auto* printer = static_cast<OpenPrinter*>(handle);
  // Erasing under the lock decides who deletes: of two closes of one handle, only the first gets
  // past this, and the other reports an invalid handle.
  if (printers.live.erase(printer) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete printer;
  return TRUE;
}

BOOL GetPrinterW(HPRINTER handle, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
  OpenPrinter* printer = FindOpen(handle);
  if (printer == nullptr || level != 2) {
    SetLastError(printer == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const PrinterSummary& p = printer->model.summary;
  // The buffer holds the record, then the DEVMODEW, then the texts, so the packer starts behind
  // both structures.
  const size_t fixed = sizeof(PRINTER_INFO_2W) + sizeof(DEVMODEW);
  const size_t bytes = fixed + (TextUnits(p.name) + TextUnits(p.port) + TextUnits(p.driver)) * sizeof(char16_t);
  if (needed) *needed = static_cast<DWORD>(bytes);
  if (buffer == nullptr || size < bytes) return TooSmall(needed, bytes);
  std::memset(buffer, 0, bytes);
  RecordPacker packer(buffer, fixed);
  auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer);
  info->pPrinterName = packer.Put(p.name);
  info->pPortName = packer.Put(p.port);
  info->pDriverName = packer.Put(p.driver);
  info->pDevMode = reinterpret_cast<DEVMODEW*>(buffer + sizeof(PRINTER_INFO_2W));
  *info->pDevMode = DefaultDevMode(printer->model);
  info->Attributes = PRINTER_ATTRIBUTE_LOCAL | (p.isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
  return TRUE;
}

// An open handle wins over the device name; the name is looked up on the server only when the
// handle is not open. Returns -1 when neither leads to a printer.
LONG DocumentPropertiesW(HWND, HPRINTER handle, LPWSTR deviceName, DEVMODEW* out, DEVMODEW* in, DWORD mode) {
  // Declared out here because `model` may point into it until the end of the call.
  std::optional<PrinterModel> described;
  const PrinterModel* model = nullptr;
  if (OpenPrinter* printer = FindOpen(handle)) {
    model = &printer->model;
  } else if (deviceName != nullptr && (described = DescribePrinter(deviceName))) {
    model = &*described;
  }
  if (model == nullptr) return -1;
  // Mode 0 asks only for the size a caller must allocate.
  if (mode == 0) return static_cast<LONG>(sizeof(DEVMODEW));
  if (!(mode & DM_OUT_BUFFER)) return kIdOk;
  if (out == nullptr) return -1;
  // The printer's defaults come first and the caller's settings are merged over them. The result
  // is written out last, so `in` and `out` may be the same structure.
  DEVMODEW settings = DefaultDevMode(*model);
  if ((mode & DM_IN_BUFFER) && in != nullptr) MergeDevMode(*model, *in, settings);
  *out = settings;
  return kIdOk;
}

// Describes the printer afresh on each call and returns a count, or -1 for an unknown printer or
// capability. A null `output` gets the count alone; otherwise the caller must have room for that
// many entries, as no size is passed.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
  std::optional<PrinterModel> model = device ? DescribePrinter(device) : std::nullopt;
  if (!model) return -1;
  const PrinterModel& m = *model;
  switch (capability) {
    case DC_PAPERS:
      if (output)
        for (size_t i = 0; i < m.papers.size(); ++i) reinterpret_cast<WORD*>(output)[i] = static_cast<WORD>(m.papers[i].id);
      return static_cast<int>(m.papers.size());
    // Sizes go out in tenths of a millimetre: a Letter width of 21590 hundredths becomes 2159.
    case DC_PAPERSIZE:
      if (output)
        for (size_t i = 0; i < m.papers.size(); ++i)
          reinterpret_cast<POINT*>(output)[i] = POINT{m.papers[i].width / 10, m.papers[i].length / 10};
      return static_cast<int>(m.papers.size());
    case DC_PAPERNAMES: {
      std::vector<std::u16string> names;
      for (const Paper& p : m.papers) names.push_back(p.name);
      if (output) PutSlots(output, kPaperNameSlot, names);
      return static_cast<int>(names.size());
    }
    case DC_BINS:
      if (output)
        for (size_t i = 0; i < m.sources.size(); ++i) reinterpret_cast<WORD*>(output)[i] = static_cast<WORD>(m.sources[i].id);
      return static_cast<int>(m.sources.size());
    case DC_BINNAMES: {
      std::vector<std::u16string> names;
      for (const PaperSource& s : m.sources) names.push_back(s.name);
      if (output) PutSlots(output, kBinNameSlot, names);
      return static_cast<int>(names.size());
    }
    // Each resolution takes two LONGs, x then y, so the array is twice as long as the count
    // returned.
    case DC_ENUMRESOLUTIONS:
      if (output)
        for (size_t i = 0; i < m.resolutions.size(); ++i) {
          reinterpret_cast<LONG*>(output)[2 * i] = m.resolutions[i].x;
          reinterpret_cast<LONG*>(output)[2 * i + 1] = m.resolutions[i].y;
        }
      return static_cast<int>(m.resolutions.size());
    default:
      return -1;
  }
}
