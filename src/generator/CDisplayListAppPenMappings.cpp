// The application's pen mappings: "PrinterMap.xml" in the host's settings folder names, for
// each printer, the mapping file that it reads; renderers select a printer's mapping when they
// begin and map every weight and colour through it.
#include <string_view>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/PlainFileName.h"
#include "foundation/XMLTree.h"
#include "generator/CDisplayListApp.h"
#include "generator/ConfigurationFiles.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/crt_files.h"

namespace OXU {
namespace {

constexpr int kSettingsFolderCapacity = 1024;

bool ReadXmlFile(CXMLTree& tree, const DLString& path) {
  return _waccess(path.GetData(), kAccessRead) == 0 && ReadConfigurationXml(tree, path);
}

}  // namespace

void CDisplayListApp::ReadPrinterMap() {
  if (callback_ == nullptr) return;
  char16_t buffer[kSettingsFolderCapacity] = {};
  if (!callback_->GetSettingsText(buffer, kSettingsFolderCapacity)) return;
  buffer[kSettingsFolderCapacity - 1] = u'\0';
  const DLString folder = WithTrailingSeparator(DLString(buffer));
  CXMLTree printerMap;
  if (folder.GetLength() == 0 || !ReadXmlFile(printerMap, Concat(folder, u"PrinterMap.xml"))) return;

  // Mapping files read in this run, by lower-case path, with the printer that got each.
  std::map<DLString, DLString> filesRead;
  for (int i = 0; i < printerMap.GetChildCount(); ++i) {
    const CXMLElement& entry = *printerMap.GetChild(i);
    const CXMLElement* printerElement = ChildElement(entry, 0);
    const CXMLElement* fileElement = ChildElement(entry, 1);
    if (printerElement == nullptr || fileElement == nullptr || !printerElement->GetName().EqualsNoCase(u"Printer") ||
        !fileElement->GetName().EqualsNoCase(u"Filename"))
      continue;
    const DLString& fileName = fileElement->GetValue();
    // A mapping file lies in the settings folder: a name that leads elsewhere is not followed.
    if (!IsPlainFileName(std::u16string_view(fileName.GetData(), fileName.GetLength()))) continue;
    const DLString printer = LowerCased(printerElement->GetValue());
    const DLString path = Concat(folder, fileName);
    // Letter case tells files apart here, so only the key of the files read ignores it.
    const DLString key = LowerCased(path);
    const auto readBefore = filesRead.find(key);
    if (readBefore != filesRead.end()) {
      if (const ZODPenMapping* mapping = FindPenMapping(readBefore->second)) penMappings_[printer] = *mapping;
      continue;
    }
    CXMLTree file;
    ZODPenMapping mapping;
    if (!ReadXmlFile(file, path) || !mapping.ReadXml(file)) continue;
    penMappings_[printer] = mapping;
    filesRead[key] = printer;
  }
}

const ZODPenMapping* CDisplayListApp::FindPenMapping(const DLString& printer) const {
  const auto found = penMappings_.find(printer);
  return found == penMappings_.end() ? nullptr : &found->second;
}

void CDisplayListApp::SelectPenMapping(const DLString& printer) {
  if (const ZODPenMapping* mapping = FindPenMapping(LowerCased(printer))) {
    currentMapping_ = *mapping;
  } else {
    currentMapping_.Reset();
  }
}

void CDisplayListApp::SelectPenMapping(const DLString* name) {
  if (name != nullptr) SelectPenMapping(*name);
}

float CDisplayListApp::MapLineWeight(DLColor penColor, float millimetres) const {
  return currentMapping_.MapWeight(millimetres, penColor);
}

}  // namespace OXU
