// The viewer's user settings between runs: "ViewerConfig.xml" (root "ViewerSettings") in the
// settings folder. The file holds four sections of this object's own (warning levels, the paths
// of two INI files, the takeoff state, the text-search results window position and history) and one section
// per registered object; objects with files of their own are told after every load and save.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"
#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class CPersistedSettings {
 public:
  static constexpr const char16_t* kRootName = u"ViewerSettings";
  // The reference kinds of the warning levels.
  enum ReferenceKind : int32_t { kDwgXrefPath = 0, kDwgShxFontPath = 1, kDgnXrefPath = 2, kDgnFontPath = 3 };

  // The module folder is the folder of `module`'s file; with `perUser` the settings folder is
  // the per-user one at once.
  CPersistedSettings(const DLString& productFolderName, HMODULE module, bool perUser);
  virtual ~CPersistedSettings() = default;
  CPersistedSettings(const CPersistedSettings&) = delete;
  CPersistedSettings& operator=(const CPersistedSettings&) = delete;

  // With the per-user flag: the folder "<product>/" in the product's folder of the user's
  // settings ($XDG_CONFIG_HOME/OXU, else ~/.config/OXU), made when missing. A folder that cannot
  // be made or used (a file in its place, no permission) leaves the settings folder empty: the
  // defaults apply, nothing is saved, and one warning names the folder and the reason.
  void SetAppDataFolder();
  // The folder as given ('\' or '/'), made absolute and tidied; it must be an existing folder,
  // else the settings folder becomes empty (nothing is then read or written) and false comes back.
  bool SetSettingsFolder(const DLString& folder);
  // The host's own folder (`usersettingspath`): as SetSettingsFolder, and a folder that cannot
  // be used gives the one warning SetAppDataFolder gives.
  bool UseGivenFolder(const DLString& folder);

  // False for null, for the fixed section names and for a name another object has; true (and
  // nothing more) for an object already registered.
  bool RegisterXmlObject(IPersistedXMLObject* object);
  void UnregisterXmlObject(IPersistedXMLObject* object);
  void RegisterIniPersister(IIniFilePersister* persister);
  void UnregisterIniPersister(IIniFilePersister* persister);

  // True when the file was read and its root is "ViewerSettings".
  bool ReadSettingsFile();
  // The file of the same name in the module folder, read the same way (an installation's
  // settings); it is never written.
  bool ReadModuleFile();
  // Every INI persister loads, in registration order.
  void LoadIniFiles();
  // ReadSettingsFile, then LoadIniFiles (also when the file could not be read).
  bool Load();
  // Writes the file whole, then every INI persister; false when the file was not written (a
  // warning then names it and the reason, and the INI files' own failures add none).
  bool Save();
  // The levels and the takeoff state, then every object; the paths stay.
  void SetDefaults();

  const DLString& GetModuleFolder() const { return moduleFolder_; }
  // With a separator added when it has none.
  void SetModuleFolder(const DLString& folder);
  const DLString& GetSettingsFolder() const { return settingsFolder_; }
  const DLString& GetFileName() const { return fileName_; }
  void SetFileName(const DLString& name) { fileName_ = name; }
  // Settings folder and file name; empty without a settings folder.
  DLString GetFilePath() const;
  bool IsPerUser() const { return perUser_; }
  void SetPerUser(bool perUser) { perUser_ = perUser; }

  int32_t GetEmbeddedFileWarningLevel() const { return embeddedFileLevel_; }
  void SetEmbeddedFileWarningLevel(int32_t level) { embeddedFileLevel_ = level; }
  // 0 for a kind never set.
  int32_t GetXRefWarningLevel(int32_t kind) const;
  void SetXRefWarningLevel(int32_t kind, int32_t level) { referenceLevels_[kind] = level; }
  const DLString& GetMeasureScalesPath() const { return measureScalesPath_; }
  void SetMeasureScalesPath(const DLString& path) { measureScalesPath_ = path; }
  const DLString& GetReasonsPath() const { return reasonsPath_; }
  void SetReasonsPath(const DLString& path) { reasonsPath_ = path; }
  const DLString& GetResultsWindowPosition() const { return resultsWindowPosition_; }
  void SetResultsWindowPosition(const DLString& position) { resultsWindowPosition_ = position; }
  // The find bar's history, oldest first; at most kMaxSearchHistory texts are kept, the newest.
  static constexpr size_t kMaxSearchHistory = 50;
  const std::vector<DLString>& GetSearchHistory() const { return searchHistory_; }
  void SetSearchHistory(std::vector<DLString> texts);
  bool GetDoTakeoff() const { return doTakeoff_; }
  void SetDoTakeoff(bool on) { doTakeoff_ = on; }

 private:
  void SetDefaultLevels();
  bool ReadFrom(const DLString& path);
  void WarnUnusableFolder(const DLString& folder, const std::string& problem);

  DLString productFolderName_;
  DLString moduleFolder_;
  DLString settingsFolder_;
  DLString fileName_ = u"ViewerConfig.xml";
  int32_t embeddedFileLevel_ = 0;
  std::map<int32_t, int32_t> referenceLevels_;
  DLString measureScalesPath_;
  DLString reasonsPath_;
  DLString resultsWindowPosition_;
  std::vector<DLString> searchHistory_;
  DLString lastWarning_;
  bool perUser_;
  bool doTakeoff_ = false;
  std::vector<IPersistedXMLObject*> xmlObjects_;
  std::vector<IIniFilePersister*> iniPersisters_;
};

}  // namespace OXU
