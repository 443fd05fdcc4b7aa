/*
 * Takes the default printer's name from the print system in the constructor and fills a list of
 * printer records from the spooler in Enumerate. The two finders and the name and ID getters work
 * on that list, so they yield nothing until Enumerate has found printers. The list owns the
 * records; callers get plain pointers that last no longer than this object.
 */
#include "export/CAdvPrintSettings.h"

#include "generator/CDisplayListApp.h"

namespace OXU {
namespace {

constexpr size_t kDeviceNameCharacters = 1024;

}  // namespace

CAdvPrintSettings::CAdvPrintSettings() {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.Flags = PD_RETURNDEFAULT;
  if (PrintDlgW(&dialog))
    if (auto* names = static_cast<const DEVNAMES*>(GlobalLock(dialog.hDevNames))) {
      // DEVNAMES offsets count characters from the start of the structure, not bytes, so the
      // pointer is cast to a character type before the offset is added.
      defaultName_ = DLString(reinterpret_cast<const char16_t*>(names) + names->wDeviceOffset);
      GlobalUnlock(dialog.hDevNames);
    }
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
}

CAdvPrintSettings::~CAdvPrintSettings() = default;

int CAdvPrintSettings::Enumerate() {
  constexpr DWORD kLocalAndConnections = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0;
  DWORD returned = 0;
  // Called without a buffer to learn the size in bytes; needed stays 0 when there is nothing to
  // list.
  EnumPrintersW(kLocalAndConnections, nullptr, 4, nullptr, 0, &needed, &returned);
  if (needed == 0) return 0;
  enumeration_.assign(needed, 0);
  if (!EnumPrintersW(kLocalAndConnections, nullptr, 4, enumeration_.data(), needed, &needed, &returned) || returned == 0)
    return 0;
  count_ = static_cast<int>(returned);
  // The names the records point to lie in this same buffer, so enumeration_ must not change while
  // the loop reads them.
  const auto* records = reinterpret_cast<const PRINTER_INFO_4W*>(enumeration_.data());
  for (DWORD i = 0; i < returned; ++i)
    printers_.push_back(std::make_unique<CAdvPrinterInfo>(DLString(records[i].pPrinterName)));
  return count_;
}

CAdvPrinterInfo* CAdvPrintSettings::FindPrinterByName(const DLString& name) const {
  for (const auto& printer : printers_) {
    const DLString own = printer->GetPrinterName();
    if (own.GetLength() == name.GetLength() && own.EqualsNoCase(name)) return printer.get();
  }
  return nullptr;
}

CAdvPrinterInfo* CAdvPrintSettings::FindPrinterByID(const DLString& id) const {
  if (printers_.empty()) return nullptr;
  if (app_ != nullptr && id.EqualsNoCase(DLString(u"current"))) {
    std::vector<char16_t> name(kDeviceNameCharacters, u'\0');
    app_->GetPrinterWrapper().GetPrinterInfo(name.data(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The selected printer is matched by name, so one that the list does not hold gives null.
    return FindPrinterByName(DLString(name.data()));
  }
  for (const auto& printer : printers_)
    if (printer->GetPrinterID().EqualsNoCase(id)) return printer.get();
  return nullptr;
}

int CAdvPrintSettings::GetPrinterNames(std::vector<DLString>& names) const {
  for (const auto& printer : printers_) names.push_back(printer->GetPrinterName());
  return static_cast<int>(printers_.size());
}

int CAdvPrintSettings::GetPrinterIDs(std::vector<DLString>& ids) const {
  for (const auto& printer : printers_) ids.push_back(printer->GetPrinterID());
  return static_cast<int>(printers_.size());
}

}  // namespace OXU
