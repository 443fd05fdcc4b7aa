/*
 * Holds the state that lasts as long as the application object and forwards the typed setting
 * calls to one settings store. Attach records the macro flag, collects the macro files, sets the
 * callback and only then reads the printer map, which returns at once without a callback. Detach
 * works the other way round, saving defaults while the callback is still set. Texts start from the
 * table below and live in a map that the host may overwrite, so the count formatters read them
 * through GetText.
 */
#include "generator/CDisplayListApp.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/SystemFiles.h"
#include "foundation/SystemGradientFill.h"
#include "foundation/VirtualFile.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {
namespace {

// The picture a clipboard paste left as a memory file.
constexpr const char16_t* kClipboardImageFile = u":TMPQIV:clipboard_image.png";

// One row of the table that LoadDefaultTexts copies into the text map; the pointer refers to a
// literal, so nothing has to be freed.
struct DefaultText {
  int32_t id;
  const char16_t* text;
};

// Ids 10 to 12 and 45 to 51 have no default.
constexpr DefaultText kDefaultTexts[] = {
    {0, u"<Text>"},
    {1, u"Page "},
    {2, u" - Changemark Notes ( "},
    {3, u" Notes )"},
    {4, u" Note )"},
    {5, u"Redaction Summary ( "},
    {6, u"MS Shell Dlg"},
    {7, u"List of Comments"},
    {8, u"List"},
    {9, u"(Back to List)"},
    {13, u"See also: "},
    {14, u"(Redacted)"},
    {15, u"instance"},
    {16, u"instances"},
    {17, u"<No Reason Given>"},
    {18, u"No redactions applied"},
    {19, u"No Changemarks applied"},
    {20, u"Created by: "},
    {21, u"Reply by :"},
    {22, u"On: "},
    {23, u"Type: "},
    {24, u"State: "},
    {25, u"Changemarks Summary"},
    {26, u"Redaction Summary"},
    {27, u"(Not viewable)"},
    {28, u"Total number of redactions"},
    {29, u"Type: "},
    {30, u"State: "},
    {31, u"Status as of "},
    {32, u"Index"},
    {33, u" redacted on:  "},
    {34, u" redactions )"},
    {35, u" redaction )"},
    {36, u" Privilege / Exemption reasons used:"},
    {37, u"Reason descriptions:"},
    {38, u"Redacted pages:"},
    {39, u"<No Description>"},
    {40, u" Privilege / Exemption reason used:"},
    {41, u"Open File"},
    {42, u"Compare File"},
    {43, u"Reply"},
    {44, u"Replies"},
    {52, u"Table of Contents"},
};

}  // namespace

CDisplayListApp::CDisplayListApp() {
  // Callers draw random numbers (stamp numbering, cloud arcs) from the C runtime.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  // The wrapper keeps working with this very object, which holds because copying the application
  // is deleted.
  printer_.SetOwner(this);
}

// The derived part is already gone when this body runs, so the virtual SetUICallback resolves to
// the version in this class.
CDisplayListApp::~CDisplayListApp() {
  // Destruction does not save the defaults: only Detach does.
  if (callback_ != nullptr) SetUICallback(nullptr);
  System::ResetGradientFill();
  // A handle is null when its importer was never needed or did not load; the others were kept by
  // the Import methods for reuse.
  for (HMODULE module : {avImporter_, xfdfImporter_, voImporter_})
    if (module != nullptr) FreeLibrary(module);
}

void CDisplayListApp::Attach(CDLUICallback* callback, bool loadMacros) {
  loadMacros_ = loadMacros;
  if (loadMacros_) {
    AddMacroFile(u"search_macros.xml");
    AddMacroFile(u"custom_macros.xml");
  }
  // Must come before ReadPrinterMap, which asks this callback for the settings folder.
  SetUICallback(callback);
  ReadPrinterMap();
}

void CDisplayListApp::Shutdown() {
  // Done before Detach and outside its null test, so the image goes even when no callback was ever
  // attached.
  VFileRemove(kClipboardImageFile);
  Detach();
}

void CDisplayListApp::Detach() {
  // Makes a second call harmless: after Shutdown or an earlier Detach the defaults are not saved
  // again.
  if (callback_ == nullptr) return;
  // Empty in this class; an override still finds the callback here, because it is cleared on the
  // next line.
  SaveDefaults();
  SetUICallback(nullptr);
}

// The banner configuration and its print and publish sets each hold their own pointer, so all are
// changed together; passing null leaves none of them pointing at a host that is going away.
void CDisplayListApp::SetUICallback(CDLUICallback* callback) {
  callback_ = callback;
  banners_.tokenCallback = callback;
  banners_.printSet.tokenCallback = callback;
  banners_.publishSet.tokenCallback = callback;
}

const DLString& CDisplayListApp::GetStringSetting(int32_t section, int32_t key) {
  return settings_.GetString(section, key);
}
int CDisplayListApp::GetIntSetting(int32_t section, int32_t key) { return settings_.GetInt(section, key); }
float CDisplayListApp::GetRealSetting(int32_t section, int32_t key) { return settings_.GetReal(section, key); }
bool CDisplayListApp::GetBoolSetting(int32_t section, int32_t key) { return settings_.GetBool(section, key); }

// The answer is true whether or not the text differed from the stored one, so it does not tell
// that something was written.
bool CDisplayListApp::SetStringSetting(int32_t section, int32_t key, const char16_t* text) {
  settings_.SetString(section, key, text);
  return true;
}
void CDisplayListApp::SetIntSetting(int32_t section, int32_t key, int value) { settings_.SetInt(section, key, value); }
void CDisplayListApp::SetRealSetting(int32_t section, int32_t key, float value) {
  settings_.SetReal(section, key, value);
}
void CDisplayListApp::SetBoolSetting(int32_t section, int32_t key, bool value) {
  settings_.SetBool(section, key, value);
}

// Overwrites texts already set under the same ids, so translations from the host must be applied
// afterwards; ids outside the table keep what they have.
void CDisplayListApp::LoadDefaultTexts() {
  for (const DefaultText& entry : kDefaultTexts) texts_[entry.id] = entry.text;
}

// A count of 1 gives "1 Note )", while 0 gives "0 Notes )" and 3 gives "3 Notes )". The closing
// parenthesis matches the one that text 2 opens.
void CDisplayListApp::FormatNoteCount(int32_t count, DLString& text) {
  text += DLString(count);
  text += GetText(count == 1 ? 4 : 3);
}

void CDisplayListApp::FormatRedactionCount(int32_t count, DLString& text) {
  text += DLString(count);
  text += GetText(count == 1 ? 35 : 34);
}

void CDisplayListApp::SetPaletteColor(int index, DLColor color) {
  if (index >= 0 && index < kPaletteSize) palette_[index] = color;
}

DLColor CDisplayListApp::GetPaletteColor(int index) const {
  return index >= 0 && index < kPaletteSize ? palette_[index] : DLColor();
}

// The caller owns the cursor and should start it within 0 to 4. Starting at 3, three calls use
// entries 3, 4 and 0 and leave the cursor at 1; the wrap tests for exactly 4.
DLColor CDisplayListApp::NextPaletteColor(int& cursor) const {
  const DLColor color = GetPaletteColor(cursor);
  cursor = cursor == kPaletteSize - 1 ? 0 : cursor + 1;
  return color;
}

// Keeps to the choice made in Attach, and adds the files in the same order as there.
void CDisplayListApp::ReloadSearchMacros() {
  if (!loadMacros_) return;
  AddMacroFile(u"search_macros.xml");
  AddMacroFile(u"custom_macros.xml");
}

void CDisplayListApp::AddMacroFile(const char16_t* name) {
  // Beside this module, else in the user's data folder; never the working folder, whose macro
  // files would redefine what every search of the user means.
  DLString path;
  path.SetModuleFilePath(name);
  // An access result of 0 means readable; an empty path means the module's location gave no name
  // to try.
  if (path.GetLength() == 0 || VFileAccess(path.GetData(), kAccessRead) != 0) {
    // Looked for, never made: a search makes no folder of the user's.
    const std::string folder = System::UserDataFolderPath();
    if (folder.empty()) return;
    path = WithTrailingSeparator(DLString(kernel::FromUtf8(folder).c_str()));
    path += name;
  }
  // Tests whichever path was chosen, so a file found in neither place is left out silently and the
  // list holds only paths that were readable when added.
  if (VFileAccess(path.GetData(), kAccessRead) == 0) searchMacros_.push_back(path);
}

}  // namespace OXU
