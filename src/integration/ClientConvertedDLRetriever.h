// A multi-source document converted on the client: each page's source is fetched from the
// server and converted by the converter library into this document's private folder.
#pragma once

#include <set>

#include "integration/ClientConvertedLoader.h"
#include "integration/DLRetriever.h"
#include "integration/FileRetriever.h"

namespace integration {

class ClientConvertedDLRetriever final : public DLRetriever {
 public:
  explicit ClientConvertedDLRetriever(DocData* doc) : doc_(doc), loader_(doc), files_(doc) {}

  bool GetFile(int index, std::u16string* outPath, const uint8_t** outData, int* outSize) override;
  bool GetDL(const std::u16string& name, std::u16string* outPath, int singlePage) override;
  bool GetDLs(const Names& names, const std::u16string& folder) override;
  bool CacheDLs(const Names& names, Names* outPaths) override;
  bool GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) override;
  bool RetrieveDoc(const std::u16string&) override { return Deprecated(u"ClientConvertedDLRetriever"); }
  bool GetByteRange(void*, int, unsigned) override { return false; }
  void ReleaseFiles() override { loader_.RemoveFiles(); }

  // Adds the format of page 0's source, which the viewer needs a loader for.
  bool DetermineComponentFileTypes(std::set<std::u16string>* types);

 private:
  int PageCount() const;

  DocData* doc_;
  ClientConvertedLoader loader_;
  FileRetriever files_;
};

}  // namespace integration
