/*
 * Serves the document and its display lists through Fetch, which picks the retrieval route from
 * the "clientretrieve" parameter. An empty display-list name stands for the document itself.
 * Output paths work in both directions: they go in as the wanted target and may come back naming a
 * file elsewhere.
 */
#include "integration/ClientLoadedDLRetriever.h"

#include <filesystem>
#include <system_error>

#include "http/UrlEncoding.h"
#include "integration/DocData.h"
#include "integration/RetrieverPaths.h"

namespace integration {

bool ClientLoadedDLRetriever::Fetch(std::u16string* outPath, const uint8_t** outData, int* outSize,
                                    const std::u16string& dlname) {
  return doc_->GetBoolParam(u"clientretrieve") ? files_.GetFile(outPath, outData, outSize, dlname)
                                               : files_.GetFileServerSide(outPath, outData, outSize, dlname);
}

bool ClientLoadedDLRetriever::GetFile(int, std::u16string* outPath, const uint8_t** outData, int* outSize) {
  return HasPermission(*doc_) && Fetch(outPath, outData, outSize, std::u16string());
}

bool ClientLoadedDLRetriever::GetDL(const std::u16string& name, std::u16string* outPath, int) {
  return CheckDisplayListName(*doc_, name) && Fetch(outPath, nullptr, nullptr, name);
}

bool ClientLoadedDLRetriever::GetDLs(const Names& names, const std::u16string& folder) {
  // Stops at the first failure; files already placed in the folder remain.
  for (const std::u16string& name : names) {
    // Checked here as well as in GetDL, because the name is joined to the folder before GetDL sees
    // it.
    if (!CheckDisplayListName(*doc_, name)) return false;
    const std::u16string target = JoinFolder(folder, name);
    std::u16string path = target;
    if (!GetDL(name, &path, 0)) return false;
    // A file beside a local document is named, not fetched: the folder gets a copy.
    if (path != target) {
      std::error_code error;
      // Overwriting lets the same folder be filled again, and the error_code form turns a failed
      // copy into a message and a false result.
      std::filesystem::copy_file(http::ToUtf8(path), http::ToUtf8(target),
                                 std::filesystem::copy_options::overwrite_existing, error);
      if (error) {
        doc_->SetErrorMessage(u"Cannot copy " + path + u" to " + target);
        return false;
      }
    }
  }
  return true;
}

bool ClientLoadedDLRetriever::CacheDLs(const Names&, Names*) { return false; }

bool ClientLoadedDLRetriever::GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) {
  if (!HasPermission(*doc_)) return false;
  *outPath = JoinFolder(folder, u"temp.xdl");
  // The caller must use the path as it stands afterwards, as it need not be "temp.xdl" any more.
  return Fetch(outPath, nullptr, nullptr, std::u16string());
}

bool ClientLoadedDLRetriever::GetByteRange(void* buffer, int offset, unsigned length) {
  return HasPermission(*doc_) && files_.GetByteRange(buffer, offset, length);
}

}  // namespace integration
