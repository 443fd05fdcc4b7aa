/*
 * Fetches display lists through one server loader, which is asked only once the permission or name
 * check has passed. GetFile can hand the main file back as memory that blocks_ keeps; the other
 * methods deliver files by path. The two list methods stop at the first failing name and do not
 * undo what was fetched before it.
 */
#include "integration/ServerLoadedDLRetriever.h"

#include "http/Logger.h"
#include "integration/DocData.h"
#include "integration/RetrieverPaths.h"

namespace integration {

bool ServerLoadedDLRetriever::GetFile(int index, std::u16string* outPath, const uint8_t** outData, int* outSize) {
  if (!HasPermission(*doc_)) {
    http::Logger::GetInstance().Log(http::kError, u"hasPermission() failed");
    return false;
  }
  http::Bytes block;
  // A null outData asks for the path alone. With outData set the block can still come back empty,
  // and then outData and outSize keep the caller's values.
  if (!loader_.RetrieveMainFile(outPath, index, outData != nullptr ? &block : nullptr)) return false;
  if (!block.empty()) {
    *outSize = static_cast<int>(block.size());
    *outData = blocks_.Keep(std::move(block));
  }
  return true;
}

bool ServerLoadedDLRetriever::GetDL(const std::u16string& name, std::u16string* outPath, int singlePage) {
  return CheckDisplayListName(*doc_, name) && loader_.GetSubFile(name, outPath, singlePage);
}

bool ServerLoadedDLRetriever::GetDLs(const Names& names, const std::u16string& folder) {
  for (const std::u16string& name : names) {
    if (!CheckDisplayListName(*doc_, name) || !loader_.GetSubFileToFile(name, JoinFolder(folder, name))) return false;
  }
  return true;
}

bool ServerLoadedDLRetriever::CacheDLs(const Names& names, Names* outPaths) {
  for (const std::u16string& name : names) {
    std::u16string path;
    if (!GetDL(name, &path, 0)) return false;
    outPaths->push_back(path);
  }
  return true;
}

bool ServerLoadedDLRetriever::GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) {
  if (doc_->isMultiSourceDocument() || !HasPermission(*doc_)) return false;
  *outPath = folder;
  return loader_.RetrieveMainFile(outPath, -1, nullptr);
}

}  // namespace integration
