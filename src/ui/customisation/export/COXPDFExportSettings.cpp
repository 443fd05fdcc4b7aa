/*
 * Carries the PDF options between three forms: the keys of a settings store, the XML metadata of
 * the record, and the flags and setter calls that drive an exporter. For XML and for the exporter
 * the base class does its part first and the PDF part is added to it. The passwords go to the
 * exporter alone; the key and XML code here neither reads nor writes them. Several options are
 * numbered or worded differently in each form, so a change to a reader needs the same change in
 * its writer.
 */
#include "ui/customisation/export/COXPDFExportSettings.h"

#include "export/CPDFExporter.h"
#include "foundation/SecretWipe.h"
#include "foundation/XMLTree.h"
#include "ui/customisation/options/COXContainerSettings.h"

namespace OXU {

namespace {

// Folds each value except 1 and 2 to 0, so a stored 7 reads as no compatibility level.
int32_t Compatibility(int32_t value) { return value == 1 || value == 2 ? value : 0; }

}  // namespace

// The wipes run in the destructor body because the strings still own their text there; the members
// are destroyed right after it.
COXPDFExportSettings::~COXPDFExportSettings() {
  WipeSecret(ownerPassword_);
  WipeSecret(userPassword_);
}

void COXPDFExportSettings::SetOwnerPassword(const DLString& password) {
  // The old password is wiped before the assignment, since afterwards its text could no longer be
  // reached through this member.
  WipeSecret(ownerPassword_);
  ownerPassword_ = password;
}

void COXPDFExportSettings::SetUserPassword(const DLString& password) {
  WipeSecret(userPassword_);
  userPassword_ = password;
}

uint32_t COXPDFExportSettings::GetExportFlags(const ExportDocumentFacts* document) const {
  uint32_t flags = COXExportSettings::GetExportFlags(document);
  // The PDF bits are added to the base's flags, so none that the base has set is lost.
  if (DoBlockAttributes == 1) flags |= kExportAttributeButtons;
  if (DoHyperlinks == 1) flags |= kExportHyperlinks;
  if (DoBookmarks != 0) flags |= kExportBookmarks;
  if (FitInsideBanners != 0) flags |= kExportFitInsideBanners;
  return flags;
}

void COXPDFExportSettings::ApplyToExporter(const ExportDocumentFacts* document, ZODBaseExporter& exporter) {
  COXExportSettings::ApplyToExporter(document, exporter);
  auto* pdf = dynamic_cast<CPDFExporter*>(&exporter);
  // An exporter of another type keeps just what the base applied.
  if (pdf == nullptr) return;
  // Built from zero on each call, so the word reflects the present fields and nothing from an
  // earlier export.
  uint32_t options = 0;
  if (MrkAsPDFAnnotations == 1) options |= kPdfMarkupsAsAnnotations;
  // One field holds the level, so at most one of the two compatibility bits is set; 0 sets
  // neither.
  if (PDFCompatibility == 1) options |= kPdfA1b;
  if (PDFCompatibility == 2) options |= kPdfE1;
  if (PDFFastWebView == 1) options |= kPdfFastWebView;
  pdf->SetPdfOptions(options);
  pdf->SetRemoveHiddenText(RemoveHiddenText == 1);
  // With layers off the exporter gets mode 0, while LayeringMode keeps its value for when layers
  // are turned on again.
  pdf->SetLayeringMode(DoLayers == 1 ? LayeringMode : 0);
  if (PasswordProtected != 0) {
    pdf->SetOwnerPassword(ownerPassword_);
    pdf->SetUserPassword(userPassword_);
  }
}

// A field whose key is not read keeps the value it had, so defaults or earlier settings show
// through; fast web view is the exception and falls back to 0.
bool COXPDFExportSettings::ReadKeys(const ISettingsStore& store) {
  ReadPageSizeKeys(store, u"PDFPageSize", kDefaultPageSize, u"PDFCustomPageSizeIndex", u"PDFUseCustomPageSize");
  DLString value;
  // The store holds the opposite sense, burning in: a stored 0 gives 1 here, and any other number
  // gives 0.
  if (ReadKey(store, u"PDFMrkBurnIN", value)) MrkAsPDFAnnotations = KeyNumber(value) == 0 ? 1 : 0;
  if (ReadKey(store, u"PDFPasswordProtect", value)) PasswordProtected = KeyNonZero(value);
  if (ReadKey(store, u"PDFDoBlockAttributes", value)) DoBlockAttributes = KeyNonZero(value);
  if (ReadKey(store, u"PDFDoHyperlinks", value)) DoHyperlinks = KeyNonZero(value);
  if (ReadKey(store, u"PDFDoBookmarks", value)) DoBookmarks = KeyNonZero(value);
  if (ReadKey(store, u"PDFDoLayers", value)) DoLayers = KeyNonZero(value);
  if (ReadKey(store, u"PDFOutputChangemarks", value)) OutputChangemarks = KeyIsOne(value);
  if (ReadKey(store, u"PDFOutputRedactions", value)) OutputRedactionInfo = KeyIsOne(value);
  // PDFCompatibility decides whenever it is present, even with the value 0. PDFDoA1BCompatible is
  // looked at just in its absence, and can set level 1 but not clear a level.
  if (ReadKey(store, u"PDFCompatibility", value)) {
    PDFCompatibility = Compatibility(KeyNumber(value));
  } else if (ReadKey(store, u"PDFDoA1BCompatible", value) && KeyNumber(value) == 1) {
    PDFCompatibility = 1;
  }
  if (ReadKey(store, u"PDFDoRemoveHiddenText", value)) RemoveHiddenText = KeyNonZero(value);
  if (ReadKey(store, u"PDFDoFitInsideBanners", value)) FitInsideBanners = KeyNonZero(value);
  // The store numbers the modes in its own way: 0 becomes 3 and 1 becomes 2. Another number leaves
  // the mode as it was.
  if (ReadKey(store, u"PDFLayersSetting", value)) {
    const int32_t setting = KeyNumber(value);
    if (setting == 0) LayeringMode = 3;
    if (setting == 1) LayeringMode = 2;
  }
  ReadColourKeys(store, u"PDFDocColorSetting", u"PDFMarkupColorSetting");
  PDFFastWebView = 0;
  if (ReadKey(store, u"PDFFastWebView", value)) PDFFastWebView = KeyIsOne(value);
  return true;
}

bool COXPDFExportSettings::WriteKeys(ISettingsStore& store) const {
  // Turned round again, to match the reading in ReadKeys.
  WriteKey(store, u"PDFMrkBurnIN", MrkAsPDFAnnotations == 0 ? 1 : 0);
  WriteCustomPageSizes(store, u"PDFPageSize");
  WriteKey(store, u"PDFUseCustomPageSize", UseCustomPageSize);
  WriteKey(store, u"PDFCustomPageSizeIndex", CustomPageSizeIndex);
  WriteKey(store, u"PDFDoLayers", DoLayers);
  WriteKey(store, u"PDFDoBookmarks", DoBookmarks);
  WriteKey(store, u"PDFDoHyperlinks", DoHyperlinks);
  WriteKey(store, u"PDFDoBlockAttributes", DoBlockAttributes);
  WriteKey(store, u"PDFPasswordProtect", PasswordProtected);
  WriteKey(store, u"PDFOutputChangemarks", OutputChangemarks);
  WriteKey(store, u"PDFOutputRedactions", OutputRedactionInfo);
  // Only the levels the readers know are stored; another reads back as none.
  WriteKey(store, u"PDFCompatibility", Compatibility(PDFCompatibility));
  WriteKey(store, u"PDFDoRemoveHiddenText", RemoveHiddenText);
  WriteKey(store, u"PDFDoFitInsideBanners", FitInsideBanners);
  WriteKey(store, u"PDFDocColorSetting", VectorColorMode);
  WriteKey(store, u"PDFMarkupColorSetting", MarkupColorMode);
  // The inverse of the mapping in ReadKeys. A mode other than 2 or 3 writes no key here.
  if (LayeringMode == 3) WriteKey(store, u"PDFLayersSetting", 0);
  if (LayeringMode == 2) WriteKey(store, u"PDFLayersSetting", 1);
  WriteKey(store, u"PDFFastWebView", PDFFastWebView);
  return true;
}

bool COXPDFExportSettings::WriteXml() {
  if (!COXExportSettings::WriteXml()) return false;
  CXMLTree tree;
  // The present metadata is loaded first, so that the elements below join what it already holds
  // when the tree is stored back.
  ParseMetadata(tree);
  // Written with layers on only; when the element is absent, ReadXml leaves LayeringMode alone.
  if (DoLayers == 1)
    tree.AddChild(u"LayeringMode", LayeringMode == 2 ? u"All" : LayeringMode == 3 ? u"Visible" : nullptr);
  tree.AddChild(u"PDFCompatibility", PDFCompatibility == 1 ? u"1" : PDFCompatibility == 2 ? u"2" : u"0");
  tree.AddChild(u"PDFFastWebView", PDFFastWebView == 1 ? u"true" : u"false");
  StoreMetadata(tree);
  return true;
}

bool COXPDFExportSettings::ReadXml() {
  const bool result = COXExportSettings::ReadXml();
  CXMLTree tree;
  // The result is the base's in either case; metadata that does not parse leaves the PDF fields
  // untouched.
  if (!ParseMetadata(tree)) return result;
  if (const CXMLElement* layering = tree.FindChild(u"LayeringMode")) {
    if (layering->GetWrittenValue().EqualsNoCase(u"Visible")) LayeringMode = 3;
    if (layering->GetWrittenValue().EqualsNoCase(u"All")) LayeringMode = 2;
  }
  // Unlike the layering mode, this level is reset before the lookup, so a missing element or an
  // unknown text gives 0. Fast web view below works the same way.
  PDFCompatibility = 0;
  if (const CXMLElement* level = tree.FindChild(u"PDFCompatibility")) {
    if (level->GetWrittenValue().Compare(u"1") == 0) PDFCompatibility = 1;
    if (level->GetWrittenValue().Compare(u"2") == 0) PDFCompatibility = 2;
  }
  PDFFastWebView = 0;
  if (const CXMLElement* fast = tree.FindChild(u"PDFFastWebView"))
    if (fast->GetWrittenValue().EqualsNoCase(u"true")) PDFFastWebView = 1;
  return result;
}

}  // namespace OXU
