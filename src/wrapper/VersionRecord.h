// "version.txt" in the folder the wrapper installs into: for each installed component x, the
// version it was installed with (x_ver) and its file's name there (x_filename). Keys are lower
// case and the lines sorted by key. A VersionManager reads the record when it is made and
// writes it, when anything changed, when it ends.
#pragma once

#include <map>
#include <string>

namespace wrapper {

// Negative, zero or positive as `a` is older than, equal to or newer than `b`: dotted fields
// compared as numbers (1.10 is newer than 1.9; 1.2 is older than 1.2.0; 1.x equals 1.0).
int CompareVersions(const std::u16string& a, const std::u16string& b);

class VersionManager {
 public:
  explicit VersionManager(std::u16string folder);
  ~VersionManager();
  VersionManager(const VersionManager&) = delete;
  VersionManager& operator=(const VersionManager&) = delete;

  std::u16string GetFilePath() const;
  void Load();
  bool Save();

  std::u16string GetVersion(const std::u16string& name) const;
  // The recorded file exists in the folder.
  bool HasFile(const std::u16string& name) const;
  void SetVersion(const std::u16string& name, const std::u16string& version);
  void SetFileName(const std::u16string& name, const std::u16string& file);
  // Whether the component must be fetched; an empty `version` becomes "0.0" (what is recorded).
  bool NeedsDownload(const std::u16string& name, std::u16string& version, bool strict) const;

  const std::map<std::u16string, std::u16string>& Entries() const { return entries_; }

 private:
  std::u16string Get(const std::u16string& key) const;

  std::u16string folder_;
  std::map<std::u16string, std::u16string> entries_;
  bool changed_ = false;
};

}  // namespace wrapper
