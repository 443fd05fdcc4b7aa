// The fetching work every retriever shares: the document's file from a local path, a URL or the
// server's document-source method, byte ranges of it, and the page sources of a multi-source
// document. Memory blocks it hands out stay valid until it is destroyed.
#pragma once

#include <cstdint>
#include <string>

#include "http/HttpAgent.h"
#include "integration/MemoryBlocks.h"

namespace integration {

class DocData;

class FileRetriever {
 public:
  explicit FileRetriever(DocData* doc) : doc_(doc) {}
  virtual ~FileRetriever();
  FileRetriever(const FileRetriever&) = delete;
  FileRetriever& operator=(const FileRetriever&) = delete;

  // From a URL or the local path the document names; `dlname` (empty for the document itself)
  // names a file beside it.
  bool GetFile(std::u16string* outPath, const uint8_t** outData, int* outSize, const std::u16string& dlname);
  bool GetFileFromFilePath(std::u16string* outPath, const std::u16string& dlname);
  bool GetFileFromURL(std::u16string* outPath, const uint8_t** outData, int* outSize, const std::u16string& dlname);
  // Through the server's document-source method.
  bool GetFileServerSide(std::u16string* outPath, const uint8_t** outData, int* outSize,
                         const std::u16string& dlname);
  bool GetByteRange(void* buffer, int offset, unsigned length);
  // Page `pageIndex` (from 0) of a multi-source document as a local file, renamed with the
  // format it is recognised as when that differs from the document's extension.
  bool GetPageSourceForMultisourceDocument(std::u16string* outPath, int pageIndex);

 private:
  // Local paths are served only when the host's own parameters named the document.
  bool CheckLocalPath(const std::u16string& name);
  void ResolveRelativeUrl(std::u16string* url) const;
  void AddDocSourceParameters(http::HttpAgentImpl& agent);
  bool DownloadToFileOrMemory(http::HttpAgentImpl& agent, std::u16string* outPath, const uint8_t** outData,
                              int* outSize, const std::u16string& extension);
  bool ReadLocalRange(const std::u16string& name, void* buffer, int offset, unsigned length);
  void Unretrievable();

  DocData* doc_;
  MemoryBlocks blocks_;
};

}  // namespace integration
