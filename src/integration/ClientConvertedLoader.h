// Conversion on the client: the converter library is loaded from the plug-in's own folder (or
// the host's "dllpath"), converts the page sources into a private folder of this loader, and
// is unloaded again after every conversion. The names of the display-list files the viewer asks
// for are mapped onto the folder where their page was written.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace integration {

class DocData;

class ClientConvertedLoader {
 public:
  explicit ClientConvertedLoader(DocData* doc) : doc_(doc) {}
  virtual ~ClientConvertedLoader();
  ClientConvertedLoader(const ClientConvertedLoader&) = delete;
  ClientConvertedLoader& operator=(const ClientConvertedLoader&) = delete;

  // Into `folder`, or without one into the page's folder of this loader; `outMainFile` is the
  // conversion folder's "main.xdl" (also when the conversion fails).
  bool ConvertFile(const std::vector<std::u16string>& sources, int firstPage, const std::u16string& folder,
                   std::u16string* outMainFile, int minimumPageCount);
  // Where the display-list file is looked for; false for a name that is not a plain name.
  bool RetrieveSubFilePath(const std::u16string& name, std::u16string* outPath);
  // The folder the page's files were written to.
  std::u16string GetTempDirectory(int page) const;
  // The page's folder inside this loader's private folder, made when missing; empty when it
  // cannot be made.
  std::u16string CreateTempDirectory(int page);
  // The private folder and everything in it go; a later conversion makes a new one.
  void RemoveFiles();

 private:
  // The folder the converter library is loaded from.
  std::u16string ConverterFolder() const;

  DocData* doc_;
  int currentPage_ = 0;
  std::u16string baseFolder_;
  std::map<int, std::u16string> pageFolders_;
};

}  // namespace integration
