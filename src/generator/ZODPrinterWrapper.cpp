#include "generator/ZODPrinterWrapper.h"

#include <algorithm>
#include <vector>

#include "generator/CDisplayListApp.h"

namespace OXU {
namespace {

constexpr int32_t kCompatibilityPrinters = 45;
constexpr size_t kDeviceNameCharacters = 1024;

// A global block locked for one use.
template <class T>
class Locked {
 public:
  explicit Locked(HGLOBAL block) : block_(block), data_(block ? static_cast<T*>(GlobalLock(block)) : nullptr) {}
  ~Locked() {
    if (data_ != nullptr) GlobalUnlock(block_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
  T* get() const { return data_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  HGLOBAL block_;
  T* data_;
};

// The device name of a DEVNAMES block.
DLString DeviceOf(const DEVNAMES* names) {
  return DLString(reinterpret_cast<const char16_t*>(names) + names->wDeviceOffset);
}

// The entries of the list: the texts between the separators.
std::vector<DLString> Entries(const DLString& list) {
  std::vector<DLString> entries;
  const char16_t* text = list.GetData();
  for (int start = 0, i = 0; i <= list.GetLength(); ++i) {
    if (i < list.GetLength() && text[i] != u';') continue;
    if (i > start) entries.emplace_back(text + start, i - start);
    start = i + 1;
  }
  return entries;
}

}  // namespace

ZODPrinterWrapper::ZODPrinterWrapper() { ResetToDefault(); }

ZODPrinterWrapper::~ZODPrinterWrapper() { FreeHandles(); }

void ZODPrinterWrapper::FreeHandles() {
  if (dialog_.hDevMode != nullptr) GlobalFree(dialog_.hDevMode);
  if (dialog_.hDevNames != nullptr) GlobalFree(dialog_.hDevNames);
  dialog_.hDevMode = nullptr;
  dialog_.hDevNames = nullptr;
}

void ZODPrinterWrapper::ResetToDefault() {
  FreeHandles();
  dialog_ = PRINTDLGW{};
  dialog_.lStructSize = sizeof(PRINTDLGW);
  dialog_.Flags = PD_RETURNDEFAULT;
  loaded_ = false;
}

void ZODPrinterWrapper::EnsurePrinterLoaded() {
  if (loaded_) return;
  PrintDlgW(&dialog_);
  loaded_ = true;
}

void ZODPrinterWrapper::InstallPrinter(HGLOBAL devMode, HGLOBAL devNames) {
  EnsurePrinterLoaded();
  FreeHandles();
  dialog_.hDevMode = devMode;
  dialog_.hDevNames = devNames;
}

bool ZODPrinterWrapper::IsMonochromePrinter() {
  EnsurePrinterLoaded();
  Locked<DEVMODEW> mode(dialog_.hDevMode);
  return mode && (mode.get()->dmFields & DM_COLOR) && mode.get()->dmColor != DMCOLOR_COLOR;
}

HDC ZODPrinterWrapper::CreatePrinterDC(RECT* page, RECT* printable) {
  EnsurePrinterLoaded();
  Locked<DEVNAMES> names(dialog_.hDevNames);
  Locked<DEVMODEW> mode(dialog_.hDevMode);
  if (!names || !mode) return nullptr;
  const auto* texts = reinterpret_cast<const char16_t*>(names.get());
  HDC dc = CreateDCW(texts + names.get()->wDriverOffset, texts + names.get()->wDeviceOffset,
                     texts + names.get()->wOutputOffset, mode.get());
  if (dc == nullptr) return nullptr;
  printableHeight_ = GetDeviceCaps(dc, VERTRES);
  printableWidth_ = GetDeviceCaps(dc, HORZRES);
  offsetX_ = GetDeviceCaps(dc, PHYSICALOFFSETX);
  offsetY_ = GetDeviceCaps(dc, PHYSICALOFFSETY);
  if (page != nullptr) *page = RECT{0, 0, GetDeviceCaps(dc, PHYSICALWIDTH), GetDeviceCaps(dc, PHYSICALHEIGHT)};
  if (printable != nullptr) *printable = RECT{offsetX_, offsetY_, offsetX_ + printableWidth_, offsetY_ + printableHeight_};
  return dc;
}

int ZODPrinterWrapper::GetPrinterResolution() {
  HDC dc = CreatePrinterDC(nullptr, nullptr);
  if (dc == nullptr) return 1;
  const int resolution = (GetDeviceCaps(dc, LOGPIXELSX) + GetDeviceCaps(dc, LOGPIXELSY)) / 2;
  DeleteDC(dc);
  return resolution;
}

void ZODPrinterWrapper::GetPrinterInfo(char16_t* name, void*, float* paperWidth, float* paperHeight,
                                       float* printableWidth, float* printableHeight, bool* monochrome) {
  if (name == nullptr) return;
  name[0] = u'\0';
  EnsurePrinterLoaded();
  {
    Locked<DEVNAMES> names(dialog_.hDevNames);
    if (!names) return;
    const DLString device = DeviceOf(names.get());
    const size_t length = std::min<size_t>(static_cast<size_t>(device.GetLength()), kDeviceNameCharacters - 1);
    std::copy_n(device.GetData(), length, name);
    name[length] = u'\0';
  }
  if (!Locked<DEVMODEW>(dialog_.hDevMode)) {
    name[0] = u'\0';
    return;
  }
  if (monochrome) *monochrome = IsMonochromePrinter();
  for (float* size : {paperWidth, paperHeight, printableWidth, printableHeight})
    if (size) *size = 0.0f;
  HDC dc = CreatePrinterDC(nullptr, nullptr);
  if (dc == nullptr) {
    name[0] = u'\0';
    return;
  }
  const float dpiX = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSX));
  const float dpiY = static_cast<float>(GetDeviceCaps(dc, LOGPIXELSY));
  if (paperWidth) *paperWidth = GetDeviceCaps(dc, PHYSICALWIDTH) / dpiX;
  if (paperHeight) *paperHeight = GetDeviceCaps(dc, PHYSICALHEIGHT) / dpiY;
  if (printableWidth) *printableWidth = GetDeviceCaps(dc, HORZRES) / dpiX;
  if (printableHeight) *printableHeight = GetDeviceCaps(dc, VERTRES) / dpiY;
  DeleteDC(dc);
}

bool ZODPrinterWrapper::GetDeviceName(DLString& name) {
  EnsurePrinterLoaded();
  Locked<DEVNAMES> names(dialog_.hDevNames);
  if (!names) return false;
  name = DeviceOf(names.get());
  return true;
}

// The list is matched entry by entry, ignoring case: a device named like the end of a listed
// name ("PDF" beside "Office PDF") is not listed.
bool ZODPrinterWrapper::IsCompatibilityPrinter() {
  CSettings* settings = owner_ ? owner_->GetSettings() : nullptr;
  if (settings == nullptr) return false;
  const DLString list = settings->GetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters);
  DLString device;
  if (list.GetLength() == 0 || !GetDeviceName(device)) return false;
  const std::vector<DLString> entries = Entries(list);
  return std::any_of(entries.begin(), entries.end(), [&](const DLString& e) { return e.EqualsNoCase(device); });
}

void ZODPrinterWrapper::AddCompatibilityPrinter() {
  CSettings* settings = owner_ ? owner_->GetSettings() : nullptr;
  DLString device;
  if (settings == nullptr || !GetDeviceName(device) || IsCompatibilityPrinter()) return;
  DLString list = settings->GetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters);
  list += device;
  list += u";";
  settings->SetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters, list.GetData());
}

void ZODPrinterWrapper::RemoveCompatibilityPrinter() {
  CSettings* settings = owner_ ? owner_->GetSettings() : nullptr;
  DLString device;
  if (settings == nullptr || !GetDeviceName(device) || !IsCompatibilityPrinter()) return;
  DLString list;
  for (const DLString& entry : Entries(settings->GetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters)))
    if (!entry.EqualsNoCase(device)) {
      list += entry;
      list += u";";
    }
  settings->SetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters, list.GetData());
}

}  // namespace OXU
