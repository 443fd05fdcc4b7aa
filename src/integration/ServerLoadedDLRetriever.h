// A document whose display lists the server publishes: the client asks for the publication and
// downloads the main display list and the display-list files.
#pragma once

#include "integration/DLRetriever.h"
#include "integration/MemoryBlocks.h"
#include "integration/OrlixServerLoader.h"

namespace integration {

class ServerLoadedDLRetriever final : public DLRetriever {
 public:
  explicit ServerLoadedDLRetriever(DocData* doc) : doc_(doc), loader_(doc) {}

  bool GetFile(int index, std::u16string* outPath, const uint8_t** outData, int* outSize) override;
  bool GetDL(const std::u16string& name, std::u16string* outPath, int singlePage) override;
  bool GetDLs(const Names& names, const std::u16string& folder) override;
  bool CacheDLs(const Names& names, Names* outPaths) override;
  bool GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) override;
  bool RetrieveDoc(const std::u16string&) override { return Deprecated(u"ServerLoadedDLRetriever"); }
  bool GetByteRange(void*, int, unsigned) override { return false; }

 private:
  DocData* doc_;
  OrlixServerLoader loader_;
  MemoryBlocks blocks_;
};

}  // namespace integration
