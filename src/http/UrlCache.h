// The module's download folder and its memory of what was downloaded: one private folder per
// module (made by mkdtemp under the temporary folder), numbered file names inside it, and the
// file an earlier download of a request URL produced, so that a download asked for with the
// cache flag is not repeated while the module lives. The folder and every file in it go when
// the module unloads; what cannot be deleted (a folder someone else put there) stays.
#pragma once

#include <map>
#include <mutex>
#include <string>

namespace http {

class UrlCache {
 public:
  static UrlCache& GetInstance();
  // A cache in a new folder of `root`; the module's own uses the temporary folder.
  explicit UrlCache(const std::u16string& root);
  virtual ~UrlCache();
  UrlCache(const UrlCache&) = delete;
  UrlCache& operator=(const UrlCache&) = delete;

  // The folder; empty when it could not be made, and then every file name below is empty too.
  std::u16string Folder() const { return folder_; }
  // The file recorded for the request URL with its query, or empty.
  std::u16string Lookup(const std::u16string& key) const;
  void Insert(const std::u16string& key, const std::u16string& path);
  // The folder, "/", the next number (1, 2, ...), "." and the extension. The file is not made.
  // Empty for an extension that would lead out of the folder.
  std::u16string NewFileName(const std::u16string& extension);
  // The folder, "/" and the name; empty for a name that would lead out of the folder.
  std::u16string NamedFileName(const std::u16string& name) const;
  // No separator, no zero, not "." or "..".
  static bool IsPlainName(const std::u16string& name);

 private:
  void Clear();

  mutable std::mutex mutex_;
  int nextFileNumber_ = 1;
  std::u16string folder_;
  std::map<std::u16string, std::u16string> entries_;
};

}  // namespace http
