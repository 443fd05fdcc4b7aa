/*
 * Reads and writes the viewer's settings file and spreads its content over this object's fields
 * and the registered objects. Load runs ReadFrom on the file in the settings folder and then lets
 * the INI persisters load; Save builds the whole tree in memory, writes it and then calls the
 * persisters. An empty settings folder switches saving off: GetFilePath then gives an empty path
 * and Save writes no settings file. Objects and persisters must be registered before Load to take
 * part in it, and are held as plain pointers that this class does not delete.
 */
#include "ui/customisation/options/CPersistedSettings.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "foundation/SystemFiles.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/user_folders.h"
#include "platform/kernel/utf16_path.h"
#include "ui/customisation/options/ExecutableDirectory.h"
#include "ui/customisation/options/SettingsFile.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU {

namespace {

struct LevelName {
  const char16_t* name;
  int32_t kind;  // -1: the embedded-file level
};
// ReadFrom and Save both walk this table, so a level added here is read and written alike.
constexpr LevelName kLevelNames[] = {{u"EmbeddedFile", -1},
                                     {u"DWGXrefPath", CPersistedSettings::kDwgXrefPath},
                                     {u"DWGSHXFontPath", CPersistedSettings::kDwgShxFontPath},
                                     {u"DGNXrefPath", CPersistedSettings::kDgnXrefPath},
                                     {u"DGNFontPath", CPersistedSettings::kDgnFontPath}};

constexpr const char16_t* kReservedSections[] = {u"WarningLevels", u"Banners", u"IniPaths"};

DLString WithSeparator(DLString folder) {
  // An empty folder stays empty: with a separator it would turn into "/", the root folder, and no
  // longer mean that there is none.
  if (folder.GetLength() != 0 && folder.EndsWith(u"/") == nullptr) folder += u"/";
  return folder;
}

// The text of the element's first CDATA child; empty without one.
DLString CDataText(const CXMLElement& element) {
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* child = element.GetChild(i);
    if (child != nullptr && child->GetKind() == XMLNodeCData) return child->GetWrittenValue();
  }
  return DLString();
}

}  // namespace

CPersistedSettings::CPersistedSettings(const DLString& productFolderName, HMODULE module, bool perUser)
    : productFolderName_(productFolderName), perUser_(perUser) {
  SetDefaultLevels();
  try {
    moduleFolder_ = WithSeparator(System::GetExecutableDirectory(module));
  } catch (const System::BaseException&) {
    // Without a module folder the object still works; ReadModuleFile then returns false.
    moduleFolder_.Empty();
  }
  if (perUser_) SetAppDataFolder();
}

void CPersistedSettings::SetDefaultLevels() {
  embeddedFileLevel_ = 0;
  referenceLevels_ = {{kDwgXrefPath, 0}, {kDwgShxFontPath, 1}, {kDgnXrefPath, 0}, {kDgnFontPath, 1}};
}

void CPersistedSettings::SetAppDataFolder() {
  if (!perUser_) return;
  // Emptied first, so that each early return below leaves no folder from an earlier call in use.
  settingsFolder_.Empty();
  const std::string user = System::UserDataFolderPath();
  if (user.empty()) {
    WarnUnusableFolder(DLString(u"~/.config/OXU"), "there is no home folder: HOME is not set");
    return;
  }
  const std::string folder = user + "/" + kernel::ToUtf8(productFolderName_.GetData());
  const DLString wide(kernel::FromUtf8(folder).c_str());
  // The user's own settings: every folder made for them is theirs alone.
  std::string problem;
  if (!kernel::MakeUserFolders(folder, &problem)) {
    WarnUnusableFolder(wide, problem);
    return;
  }
  // The folder may have existed before with other permissions, so its use by this process is
  // tested apart; errno is read at once, before another call can change it.
  if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
    WarnUnusableFolder(wide, std::strerror(errno));
    return;
  }
  SetSettingsFolder(wide);
}

void CPersistedSettings::WarnUnusableFolder(const DLString& folder, const std::string& problem) {
  const DLString reason(kernel::FromUtf8(problem).c_str());
  DLString message;
  message.Format(u"The settings folder \"%s\" cannot be used (%s); the default settings apply and none are saved.",
                 folder.GetData(), reason.GetData());
  // Asked again for the same folder, the answer is the same: the user hears of it once.
  if (message.Compare(lastWarning_.GetData()) == 0) return;
  // Only the latest message is kept, so a warning about another folder in between lets this one be
  // given again.
  lastWarning_ = message;
  GetWarningList().AddWarning(SettingsFile::kWarningUnreadableSettings, message);
}

bool CPersistedSettings::SetSettingsFolder(const DLString& folder) {
  settingsFolder_.Empty();
  DLString text(folder);
  text.Replace(u'\\', u'/');
  if (text.GetLength() == 0) return false;
  std::error_code error;
  const std::filesystem::path given(kernel::NativePath(text.GetData()));
  // Tidied by text alone, without following links: with /work as the current folder, "conf\a\..\b"
  // has become "conf/a/../b", turns into /work/conf/a/../b and then /work/conf/b, and is stored as
  // "/work/conf/b/".
  const std::filesystem::path absolute = std::filesystem::absolute(given, error).lexically_normal();
  if (error || !std::filesystem::is_directory(absolute, error)) return false;
  settingsFolder_ = WithSeparator(DLString(kernel::FromUtf8(absolute.string()).c_str()));
  return true;
}

bool CPersistedSettings::UseGivenFolder(const DLString& folder) {
  if (SetSettingsFolder(folder)) return true;
  std::error_code error;
  const bool exists = std::filesystem::exists(kernel::NativePath(folder.GetData()), error);
  WarnUnusableFolder(folder, exists ? "it is a file" : "no such folder");
  return false;
}

DLString CPersistedSettings::GetFilePath() const {
  if (settingsFolder_.GetLength() == 0) return DLString();
  DLString path(settingsFolder_);
  path += fileName_;
  return path;
}

int32_t CPersistedSettings::GetXRefWarningLevel(int32_t kind) const {
  const auto found = referenceLevels_.find(kind);
  return found != referenceLevels_.end() ? found->second : 0;
}

bool CPersistedSettings::RegisterXmlObject(IPersistedXMLObject* object) {
  if (object == nullptr) return false;
  // Checked before the names, since a registered object would otherwise meet its own name below
  // and be refused.
  if (std::find(xmlObjects_.begin(), xmlObjects_.end(), object) != xmlObjects_.end()) return true;
  const DLString name = object->GetSectionName();
  for (const char16_t* reserved : kReservedSections)
    if (name.Compare(reserved) == 0) return false;
  for (const IPersistedXMLObject* other : xmlObjects_)
    if (other->GetSectionName().Compare(name.GetData()) == 0) return false;
  xmlObjects_.push_back(object);
  return true;
}

// An object must be unregistered before it is destroyed, since the next load or save would call it
// through the stored pointer.
void CPersistedSettings::UnregisterXmlObject(IPersistedXMLObject* object) {
  xmlObjects_.erase(std::remove(xmlObjects_.begin(), xmlObjects_.end(), object), xmlObjects_.end());
}

void CPersistedSettings::RegisterIniPersister(IIniFilePersister* persister) {
  if (persister != nullptr && std::find(iniPersisters_.begin(), iniPersisters_.end(), persister) == iniPersisters_.end())
    iniPersisters_.push_back(persister);
}

void CPersistedSettings::UnregisterIniPersister(IIniFilePersister* persister) {
  iniPersisters_.erase(std::remove(iniPersisters_.begin(), iniPersisters_.end(), persister), iniPersisters_.end());
}

void CPersistedSettings::SetModuleFolder(const DLString& folder) {
  moduleFolder_ = folder;
  moduleFolder_.Replace(u'\\', u'/');
  moduleFolder_ = WithSeparator(moduleFolder_);
}

bool CPersistedSettings::ReadSettingsFile() { return ReadFrom(GetFilePath()); }

// Reads into the same fields as the settings file, so when both are read the later one wins
// wherever it has a value.
bool CPersistedSettings::ReadModuleFile() {
  if (moduleFolder_.GetLength() == 0) return false;
  DLString path(moduleFolder_);
  path += fileName_;
  return ReadFrom(path);
}

bool CPersistedSettings::ReadFrom(const DLString& path) {
  CXMLTree tree;
  // Both refusals come before any field is touched, so a false result leaves the current settings
  // as they were.
  if (!SettingsFile::ReadXml(path, tree)) return false;
  if (!tree.GetName().EqualsNoCase(kRootName)) {
    SettingsFile::SetAside(path, u"its root element is not ViewerSettings");
    return false;
  }

  // Levels and paths that the file lacks keep their current values.
  if (const CXMLElement* levels = tree.FindChild(u"WarningLevels")) {
    for (const LevelName& level : kLevelNames) {
      const CXMLElement* child = levels->FindChild(level.name);
      if (child == nullptr) continue;
      const int32_t value = child->GetValue().ToInt();
      if (level.kind < 0)
        embeddedFileLevel_ = value;
      else
        referenceLevels_[level.kind] = value;
    }
  }
  if (const CXMLElement* paths = tree.FindChild(u"IniPaths")) {
    if (const CXMLElement* child = paths->FindChild(u"MeasureScales")) measureScalesPath_ = child->GetValue();
    if (const CXMLElement* child = paths->FindChild(u"Reasons")) reasonsPath_ = child->GetValue();
  }
  // From here on absence counts: a file without these elements switches the takeoff state off and
  // empties the window position and the search history. Text other than "1" is off as well.
  const CXMLElement* takeoff = tree.FindChild(u"TakeoffState");
  const CXMLElement* doTakeoff = takeoff != nullptr ? takeoff->FindChild(u"DoTakeoff") : nullptr;
  doTakeoff_ = doTakeoff != nullptr && doTakeoff->GetValue().Compare(u"1") == 0;
  resultsWindowPosition_.Empty();
  searchHistory_.clear();
  if (const CXMLElement* search = tree.FindChild(u"TextSearch")) {
    if (const CXMLElement* position = search->FindChild(u"ResultsWinPos")) resultsWindowPosition_ = CDataText(*position);
    if (const CXMLElement* history = search->FindChild(u"History")) {
      std::vector<DLString> texts;
      for (int i = 0; i < history->GetChildCount(); ++i) {
        const CXMLElement* entry = history->GetChild(i);
        if (entry != nullptr && entry->GetName().Compare(u"Text") == 0) texts.push_back(entry->GetValue());
      }
      SetSearchHistory(std::move(texts));
    }
  }

  // An object whose section is not in the file is not called and keeps its values.
  for (IPersistedXMLObject* object : xmlObjects_) {
    const DLString name = object->GetSectionName();
    if (const CXMLElement* section = tree.FindChild(name.GetData())) object->ReadXml(*section);
  }
  return true;
}

void CPersistedSettings::SetSearchHistory(std::vector<DLString> texts) {
  // The oldest texts stand at the front and go first: of 53, the first three are erased. The size
  // test also keeps end() - 50 from falling before begin().
  if (texts.size() > kMaxSearchHistory) texts.erase(texts.begin(), texts.end() - kMaxSearchHistory);
  searchHistory_ = std::move(texts);
}

void CPersistedSettings::LoadIniFiles() {
  for (IIniFilePersister* persister : iniPersisters_) persister->LoadIni(*this);
}

bool CPersistedSettings::Load() {
  // The XML comes first because it sets the INI paths, which a persister can ask this object for
  // when it loads.
  const bool read = ReadSettingsFile();
  LoadIniFiles();
  return read;
}

bool CPersistedSettings::Save() {
  CXMLTree tree;
  CXMLElement& root = tree;
  root.SetName(kRootName);
  CXMLElement& levels = *root.AddChild(u"WarningLevels");
  for (const LevelName& level : kLevelNames)
    levels.AddChild(level.name, DLString(level.kind < 0 ? embeddedFileLevel_ : GetXRefWarningLevel(level.kind)).GetData());
  CXMLElement& paths = *root.AddChild(u"IniPaths");
  paths.AddChild(u"MeasureScales", measureScalesPath_.GetData());
  paths.AddChild(u"Reasons", reasonsPath_.GetData());
  root.AddChild(u"TakeoffState")->AddChild(u"DoTakeoff", doTakeoff_ ? u"1" : u"0");
  CXMLElement& search = *root.AddChild(u"TextSearch");
  CXMLElement& position = *search.AddChild(u"ResultsWinPos");
  CXMLElement& cdata = *position.NewChild(true);
  // CDataText reads back CDATA only; plain text here would come back as an empty position.
  cdata.SetKind(XMLNodeCData);
  cdata.SetValue(resultsWindowPosition_.GetData());
  CXMLElement& history = *search.AddChild(u"History");
  for (const DLString& text : searchHistory_) history.AddChild(u"Text", text.GetData());
  for (const IPersistedXMLObject* object : xmlObjects_) {
    const DLString name = object->GetSectionName();
    // GetOrAddChild puts the object's children into an element made above when the section name is
    // the same, instead of adding a second one.
    object->WriteXml(*root.GetOrAddChild(name.GetData()));
  }
  DLString text;
  tree.WriteStringUTF8(text);
  // Without a settings folder the file has nowhere to go (choosing the folder said why); INI
  // files with paths of their own are saved all the same.
  const DLString path = GetFilePath();
  // Still 0 after a failure when Write gives no system error; the warning then uses a general
  // text.
  int error = 0;
  const bool written =
      path.GetLength() != 0 &&
      SettingsFile::Write(path, kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength()))),
                          &error);
  // Filled only when the settings file failed. It lives until Save returns, so it spans the
  // persisters' SaveIni calls below.
  std::optional<DLDiscardedWarnings> sameCause;
  if (path.GetLength() != 0 && !written) {
    DLString message;
    message.Format(u"The settings could not be saved in \"%s\" (%s); the file there is as it was.", path.GetData(),
                   kernel::FromUtf8(error != 0 ? std::strerror(error) : "it could not be written").c_str());
    GetWarningList().AddWarning(SettingsFile::kWarningUnreadableSettings, message);
    // The files beside it fail for the same reason: that one warning tells the user.
    sameCause.emplace();
  }
  for (IIniFilePersister* persister : iniPersisters_) persister->SaveIni(*this);
  return written;
}

// Window position and search history stay, and the INI persisters are not called.
void CPersistedSettings::SetDefaults() {
  doTakeoff_ = false;
  SetDefaultLevels();
  for (IPersistedXMLObject* object : xmlObjects_) object->SetDefaults();
}

}  // namespace OXU
