// The loaders' parameter files: "system-config.xml" for the generator and one file per loader,
// each an XML "ParameterList" whose name is a section and whose children are name/value pairs.
// The store finds each file (a writable copy in the configuration folder first, made from the
// shipped one when missing), reads it once, answers lookups, takes changes and writes changed
// values back into their files. Section names and keys are kept lower-case, values as written.
#pragma once

#include <map>
#include <set>

#include "foundation/DLString.h"
#include "generator/ScopedCriticalSection.h"
#include "platform/kernel/threads.h"

namespace OXU {

class IGeneratorReport_Callback;

// The generator's own parameter file and its section.
constexpr const char16_t* kSystemConfigName = u"system-config.xml";
constexpr const char16_t* kSystemSection = u"qiv_section";

// Answers of SetValue.
constexpr int kSetValueDone = 0;
constexpr int kSetValueUnknownSection = 1;
constexpr int kSetValueUnknownKey = 2;

class DLConfigManager {
 public:
  DLConfigManager();
  virtual ~DLConfigManager();
  DLConfigManager(const DLConfigManager&) = delete;
  DLConfigManager& operator=(const DLConfigManager&) = delete;

  // True when the file was read now or before (also when an earlier read of it failed). The
  // name must be a plain file name: it is looked for only inside the folders the host names.
  bool LoadParameterFile(const DLString& fileName, IGeneratorReport_Callback* callback);
  // "system-config.xml"; a file that cannot be loaded is reported (message 101).
  bool LoadSystemConfiguration(IGeneratorReport_Callback* callback);
  // True with the value when it exists and is not empty.
  bool GetValue(const DLString& section, const DLString& key, DLString& value) const;
  // A value that differs other than in letter case replaces the old one.
  int SetValue(const DLString& section, const DLString& key, const DLString& value);
  // Writes every changed section that may be written; true when every write succeeded.
  bool Save();
  // Sets the values of the keys the file already has; keys it lacks are never added. The file
  // is replaced as a whole, through a new file renamed over it.
  static bool WriteParameterFile(const DLString& path, const std::map<DLString, DLString>& values);
  void Clear();

  CRITICAL_SECTION& GetLock() { return lock_; }

 private:
  struct Section {
    DLString fileName;
    bool changed = false;
    DLString folder;
    bool writable = false;
    std::map<DLString, DLString> values;
  };

  // The folder the file is read from, making the writable copy when it is missing; false
  // when the file is found nowhere.
  bool LocateFile(const DLString& name, IGeneratorReport_Callback* callback, DLString& folder, bool& writable);

  std::map<DLString, Section> sections_;
  std::set<DLString> loadedFiles_;
  CRITICAL_SECTION lock_;
};

// The store of the process, created on first use.
DLConfigManager& GetConfigManager();

// Holds the store's lock while it lives.
class ZODConfigManagerInterface : public ScopedCriticalSection {
 public:
  explicit ZODConfigManagerInterface(DLConfigManager& store = GetConfigManager())
      : ScopedCriticalSection(store.GetLock()) {}
};

}  // namespace OXU
