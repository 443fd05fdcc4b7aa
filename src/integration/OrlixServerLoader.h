// The talk with a document server that publishes a document's display lists itself: whether
// the publication is ready, waiting for one in progress, publishing a page of a multi-source
// document, and downloading the main display list and single display-list files. Its only
// state is in the document's parameters "multisourcecompid" and "publish.type".
#pragma once

#include <cstdint>
#include <string>

#include "http/HttpAgent.h"

namespace integration {

class DocData;

// The id a page (from 0) of a multi-source composition is published under.
std::u16string MakeMultiSourceCompositionId(const std::u16string& compositionId, int page);

class OrlixServerLoader {
 public:
  explicit OrlixServerLoader(DocData* doc) : doc_(doc) {}
  virtual ~OrlixServerLoader() = default;
  OrlixServerLoader(const OrlixServerLoader&) = delete;
  OrlixServerLoader& operator=(const OrlixServerLoader&) = delete;

  // Page -1 is the whole document. A non-empty `outPath` is a folder that receives "temp." and
  // the publish type; in-memory delivery fills the block, which is the caller's to keep.
  bool RetrieveMainFile(std::u16string* outPath, int page, http::Bytes* outData);
  bool GetSubFile(const std::u16string& name, std::u16string* outPath, int singlePage);
  bool GetSubFileToFile(const std::u16string& name, const std::u16string& target);

  bool ConvertFileOnServerIfNeeded(int page);
  bool isReady(const std::u16string& id, int page, bool block, std::u16string* answer);
  bool publishMultisourceDocument(const std::u16string& docid, const std::u16string& docversion, int page);
  void setPublishType(const std::u16string& answer);
  bool getXDLHTTPRequest(int page, http::HttpAgentImpl& agent);
  bool getDLHTTPRequest(const std::u16string& name, http::HttpAgentImpl& agent, int singlePage);

 private:
  // "TRUE" at the start of the answer, which then names the publish type.
  bool ReadyAnswer(const std::u16string& answer);

  DocData* doc_;
};

}  // namespace integration
