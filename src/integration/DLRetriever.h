// A document's way to its files and display lists: chosen once per document from its launch
// parameters and owned by its record. Converted on the client, fetched by the client, or
// published by the server; every operation answers false on failure with the reason in the
// document's error texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace integration {

class DocData;

class DLRetriever {
 public:
  using Names = std::vector<std::u16string>;

  virtual ~DLRetriever() = default;
  // The main file as a local file, or as a memory block that stays valid while the retriever
  // lives.
  virtual bool GetFile(int index, std::u16string* outPath, const uint8_t** outData, int* outSize) = 0;
  virtual bool GetDL(const std::u16string& name, std::u16string* outPath, int singlePage) = 0;
  virtual bool GetDLs(const Names& names, const std::u16string& folder) = 0;
  // Local paths appended in the order of the names.
  virtual bool CacheDLs(const Names& names, Names* outPaths) = 0;
  virtual bool GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) = 0;
  // Obsolete: every retriever refuses.
  virtual bool RetrieveDoc(const std::u16string& ignored) = 0;
  virtual bool GetByteRange(void* buffer, int offset, unsigned length) = 0;
  // The document closes: files the retriever made for it go.
  virtual void ReleaseFiles() {}

 protected:
  // The document's accessor answered that the user may see it.
  static bool HasPermission(DocData& doc);
  static bool Deprecated(const char16_t* retriever);
};

}  // namespace integration
