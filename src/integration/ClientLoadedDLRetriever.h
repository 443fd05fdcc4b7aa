// A document the client fetches itself: its file or prepublished display list from a local
// path, a URL or the server's document-source method, read whole or by byte ranges.
#pragma once

#include "integration/DLRetriever.h"
#include "integration/FileRetriever.h"

namespace integration {

class ClientLoadedDLRetriever final : public DLRetriever {
 public:
  explicit ClientLoadedDLRetriever(DocData* doc) : doc_(doc), files_(doc) {}

  bool GetFile(int index, std::u16string* outPath, const uint8_t** outData, int* outSize) override;
  bool GetDL(const std::u16string& name, std::u16string* outPath, int singlePage) override;
  bool GetDLs(const Names& names, const std::u16string& folder) override;
  bool CacheDLs(const Names& names, Names* outPaths) override;
  bool GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) override;
  bool RetrieveDoc(const std::u16string&) override { return Deprecated(u"ClientLoadedDLRetriever"); }
  bool GetByteRange(void* buffer, int offset, unsigned length) override;

 private:
  // From a URL or path when "clientretrieve" is true, else through the server.
  bool Fetch(std::u16string* outPath, const uint8_t** outData, int* outSize, const std::u16string& dlname);

  DocData* doc_;
  FileRetriever files_;
};

}  // namespace integration
