/*
 * Reads a printer's port, driver, settings and capabilities through the spooler when a record is
 * built, and answers paper and bin queries from the stored lists. Load works in a fixed order: the
 * details, then the DEVMODEW, then the capabilities, which are asked for with both the port name
 * and the settings. To select the printer, its settings and names are packed into global memory
 * blocks in the form the print dialogs use, and copies of those blocks go to the application's
 * printer wrapper.
 */
#include "export/CAdvPrinterInfo.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "generator/CDisplayListApp.h"

namespace OXU {
namespace {

// CountOf turns a count above its limit into 0, so a driver that reports 300 papers gives empty
// lists, not the first 299 entries. The same limit serves the resolutions.
constexpr int kMostPapers = 299;
constexpr int kMostBins = 99;
// DeviceCapabilitiesW writes names into fixed slots, 64 characters for a paper and 24 for a bin; a
// wrong slot size would cut names apart.
constexpr size_t kPaperNameSlot = 64;
constexpr size_t kBinNameSlot = 24;

// Numbers for the records' IDs: unique among all records a process makes.
std::atomic<int32_t> nextIdentity{1};

HGLOBAL CopyToGlobal(const void* bytes, size_t size) {
  // GHND gives a movable, zero-filled block. The caller owns the result; on null nothing stays
  // allocated.
  HGLOBAL block = GlobalAlloc(GHND, size);
  if (block == nullptr) return nullptr;
  void* to = GlobalLock(block);
  if (to == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(to, bytes, size);
  GlobalUnlock(block);
  return block;
}

}  // namespace

CAdvPrinterInfo::CAdvPrinterInfo(const DLString& name, DeviceCapabilitiesFunction capabilities)
    : capabilities_(capabilities), identity_(nextIdentity.fetch_add(1)), printerName_(name) {
  Load();
}

CAdvPrinterInfo::~CAdvPrinterInfo() { FreeDialogHandles(); }

void CAdvPrinterInfo::FreeDialogHandles() {
  if (dialogDevNames_ != nullptr) GlobalFree(dialogDevNames_);
  if (dialogDevMode_ != nullptr) GlobalFree(dialogDevMode_);
  dialogDevNames_ = nullptr;
  dialogDevMode_ = nullptr;
}

bool CAdvPrinterInfo::ReadDetails(HPRINTER printer) {
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed == 0) return false;
  std::vector<BYTE> details(needed);
  if (!GetPrinterW(printer, 2, details.data(), needed, &needed)) return false;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(details.data());
  portName_ = DLString(info->pPortName ? info->pPortName : u"");
  driverName_ = DLString(info->pDriverName ? info->pDriverName : u"");
  // Set on the first successful read and not cleared by a later one that fails.
  loaded_ = 1;
  return true;
}

int CAdvPrinterInfo::Load() {
  devMode_.clear();
  FreeDialogHandles();
  HPRINTER printer = nullptr;
  if (!OpenPrinterW(printerName_.GetData(), &printer, nullptr)) return 0;
  const bool read = ReadDetails(printer);
  // DocumentPropertiesW takes a writable name, hence the copy; the + 1 brings the terminator
  // along.
  std::vector<char16_t> name(printerName_.GetData(), printerName_.GetData() + printerName_.GetLength() + 1);
  // With a mode of 0 the call returns the bytes the driver needs, its private data included, which
  // can be more than sizeof(DEVMODEW).
  const LONG size = DocumentPropertiesW(nullptr, printer, name.data(), nullptr, nullptr, 0);
  if (size > 0) {
    devMode_.assign(static_cast<size_t>(size), 0);
    // An emptied buffer makes GetDevMode return null, on which the capability lists come out empty
    // and BuildDialogHandles gives up.
    if (DocumentPropertiesW(nullptr, printer, name.data(), GetDevMode(), nullptr, DM_OUT_BUFFER) <= 0) devMode_.clear();
  }
  ReadCapabilities();
  ClosePrinter(printer);
  return read ? 1 : 0;
}

bool CAdvPrinterInfo::UpdateDevMode() {
  if (GetDevMode() == nullptr) return false;
  HPRINTER printer = nullptr;
  if (!OpenPrinterW(printerName_.GetData(), &printer, nullptr)) return false;
  bool accepted = false;
  if (ReadDetails(printer)) {
    std::vector<char16_t> name(printerName_.GetData(), printerName_.GetData() + printerName_.GetLength() + 1);
    // One buffer serves as input and output: the driver reads the changed settings and writes its
    // merged version over them.
    accepted = DocumentPropertiesW(nullptr, printer, name.data(), GetDevMode(), GetDevMode(),
                                   DM_IN_BUFFER | DM_OUT_BUFFER) > 0;
  }
  ClosePrinter(printer);
  return accepted;
}

int CAdvPrinterInfo::CountOf(WORD capability, int limit) const {
  if (GetDevMode() == nullptr) return 0;
  const int count = capabilities_(printerName_.GetData(), portName_.GetData(), capability, nullptr,
                                  GetDevMode());
  // A failed query returns -1, which becomes 0 here, so the readers can size their buffers from
  // the result without a further check.
  return count >= 1 && count <= limit ? count : 0;
}

std::vector<DLString> CAdvPrinterInfo::ReadNames(WORD capability, int limit, size_t slot) const {
  std::vector<DLString> names;
  const int count = CountOf(capability, limit);
  if (count == 0) return names;
  std::vector<char16_t> buffer(static_cast<size_t>(count) * slot, u'\0');
  capabilities_(printerName_.GetData(), portName_.GetData(), capability, buffer.data(),
                GetDevMode());
  for (int i = 0; i < count; ++i) {
    const char16_t* at = buffer.data() + static_cast<size_t>(i) * slot;
    // A name that fills its slot has no terminator, so the search stops at the slot's end. With
    // 24-character slots, entry 2 starts at character 48 and ends before 72 at the latest.
    const size_t length = std::find(at, at + slot, u'\0') - at;
    names.emplace_back(at, static_cast<int>(length));
  }
  return names;
}

std::vector<int16_t> CAdvPrinterInfo::ReadIds(WORD capability, int limit) const {
  const int count = CountOf(capability, limit);
  std::vector<int16_t> ids(static_cast<size_t>(count), 0);
  if (count > 0)
    capabilities_(printerName_.GetData(), portName_.GetData(), capability, reinterpret_cast<LPWSTR>(ids.data()),
                  GetDevMode());
  return ids;
}

std::vector<std::pair<int32_t, int32_t>> CAdvPrinterInfo::ReadPairs(WORD capability, int limit) const {
  const int count = CountOf(capability, limit);
  std::vector<int32_t> values(static_cast<size_t>(count) * 2, 0);
  if (count > 0)
    capabilities_(printerName_.GetData(), portName_.GetData(), capability, reinterpret_cast<LPWSTR>(values.data()),
                  GetDevMode());
  std::vector<std::pair<int32_t, int32_t>> pairs;
  // The driver writes a flat run of numbers, two to an entry: 2100, 2970, 2159, 2794 become (2100,
  // 2970) and (2159, 2794).
  for (size_t i = 0; i + 1 < values.size(); i += 2) pairs.emplace_back(values[i], values[i + 1]);
  return pairs;
}

void CAdvPrinterInfo::ReadCapabilities() {
  paperNames_ = ReadNames(DC_PAPERNAMES, kMostPapers, kPaperNameSlot);
  paperSizes_ = ReadPairs(DC_PAPERSIZE, kMostPapers);
  paperIds_ = ReadIds(DC_PAPERS, kMostPapers);
  // Bins are asked for just when the settings name a default source; otherwise both bin lists stay
  // empty and IsBinSupported answers 0.
  const bool hasSource = GetDevMode() != nullptr && GetDevMode()->dmDefaultSource > 0;
  binNames_ = hasSource ? ReadNames(DC_BINNAMES, kMostBins, kBinNameSlot) : std::vector<DLString>{};
  binIds_ = hasSource ? ReadIds(DC_BINS, kMostBins) : std::vector<int16_t>{};
  resolutions_ = ReadPairs(DC_ENUMRESOLUTIONS, kMostPapers);
}

int CAdvPrinterInfo::IsPaperSupported(int16_t paper) const {
  return std::find(paperIds_.begin(), paperIds_.end(), paper) != paperIds_.end() ? 1 : 0;
}

int CAdvPrinterInfo::IsBinSupported(int16_t bin) const {
  return std::find(binIds_.begin(), binIds_.end(), bin) != binIds_.end() ? 1 : 0;
}

DLString CAdvPrinterInfo::GetPrinterID() const {
  DLString id(u"Printer");
  id += static_cast<int>(identity_);
  return id;
}

bool CAdvPrinterInfo::BuildDialogHandles() {
  FreeDialogHandles();
  DEVMODEW* mode = GetDevMode();
  if (mode == nullptr) return false;
  // Copies the public structure and the driver's private bytes behind it, but no more than the
  // buffer holds.
  dialogDevMode_ = CopyToGlobal(mode, std::min<size_t>(devMode_.size(), mode->dmDriverExtra + sizeof(DEVMODEW)));
  const int driver = driverName_.GetLength() + 1;
  const int device = printerName_.GetLength() + 1;
  const int port = portName_.GetLength() + 1;
  // The DEVNAMES header is four WORDs, the room of four characters, so the first string starts at
  // 4. A driver name of 5 letters, a printer name of 3 and a port name of 4 get the offsets 4, 10
  // and 14 in a block of 19 characters.
  std::vector<char16_t> names(static_cast<size_t>(4 + driver + device + port), u'\0');
  DEVNAMES header{4, static_cast<WORD>(4 + driver), static_cast<WORD>(4 + driver + device), 0};
  std::memcpy(names.data(), &header, sizeof header);
  // The lengths include a terminator, which is not copied: the zero-filled buffer already has it.
  std::copy_n(driverName_.GetData(), driver - 1, names.data() + header.wDriverOffset);
  std::copy_n(printerName_.GetData(), device - 1, names.data() + header.wDeviceOffset);
  std::copy_n(portName_.GetData(), port - 1, names.data() + header.wOutputOffset);
  dialogDevNames_ = CopyToGlobal(names.data(), names.size() * sizeof(char16_t));
  return dialogDevMode_ != nullptr && dialogDevNames_ != nullptr;
}

// The wrapper gets copies of the handles: each side frees its own, so neither ever uses a
// handle the other freed.
void CAdvPrinterInfo::SelectPrinter(CDisplayListApp* app) {
  if (app == nullptr || !BuildDialogHandles()) return;
  ZODPrinterWrapper& wrapper = app->GetPrinterWrapper();
  wrapper.EnsurePrinterLoaded();
  const SIZE_T modeSize = GlobalSize(dialogDevMode_);
  const SIZE_T namesSize = GlobalSize(dialogDevNames_);
  const void* mode = GlobalLock(dialogDevMode_);
  const void* names = GlobalLock(dialogDevNames_);
  HGLOBAL modeCopy = mode ? CopyToGlobal(mode, modeSize) : nullptr;
  HGLOBAL namesCopy = names ? CopyToGlobal(names, namesSize) : nullptr;
  GlobalUnlock(dialogDevMode_);
  GlobalUnlock(dialogDevNames_);
  // The wrapper gets both blocks or neither; a lone copy is freed here, as nobody else owns it
  // yet.
  if (modeCopy == nullptr || namesCopy == nullptr) {
    if (modeCopy) GlobalFree(modeCopy);
    if (namesCopy) GlobalFree(namesCopy);
    return;
  }
  wrapper.InstallPrinter(modeCopy, namesCopy);
  if (rasterBanding_) {
    wrapper.AddCompatibilityPrinter();
  } else {
    wrapper.RemoveCompatibilityPrinter();
  }
}

}  // namespace OXU
