/*
 * Fetches page sources through files_ and has loader_ convert them, returning paths rather than
 * data. GetFile converts a single page into the loader's own folder, while GetCompleteXDL converts
 * all pages in one go into the caller's folder. GetDL and CacheDLs convert nothing: they ask
 * loader_ where a display list lies, so the conversion has to come first.
 */
#include "integration/ClientConvertedDLRetriever.h"

#include "foundation/AutoRecognize.h"
#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "integration/DocData.h"
#include "platform/crt16/wide_numbers.h"

namespace integration {
namespace {

void LogError(const std::u16string& text) { http::Logger::GetInstance().Log(http::kError, text); }

}  // namespace

// _wtoi gives 0 for text that doesn't start with a number; GetCompleteXDL then collects no
// sources.
int ClientConvertedDLRetriever::PageCount() const { return ::_wtoi(doc_->GetParam(u"multisourcepages").c_str()); }

bool ClientConvertedDLRetriever::GetFile(int index, std::u16string* outPath, const uint8_t**, int*) {
  if (!HasPermission(*doc_)) {
    LogError(u"hasPermission() failed");
    return false;
  }
  std::u16string source;
  if (!files_.GetPageSourceForMultisourceDocument(&source, index)) {
    LogError(u"GetPageSourceForMultisourceDocument() failed");
    return false;
  }
  // One source is passed, but with its page index and the full page count. The empty folder makes
  // the loader use its own folder for that page.
  if (!loader_.ConvertFile({source}, index, std::u16string(), outPath, PageCount())) {
    LogError(u"ConvertFile() failed");
    return false;
  }
  http::Logger::GetInstance().Log(http::kTrace, u"ClientConvertedDLRetriever::GetFile() Conversion Done");
  return true;
}

bool ClientConvertedDLRetriever::GetDL(const std::u16string& name, std::u16string* outPath, int) {
  return loader_.RetrieveSubFilePath(name, outPath);
}

// Succeeds only when nothing is asked for; no file is ever put into the folder.
bool ClientConvertedDLRetriever::GetDLs(const Names& names, const std::u16string&) { return names.empty(); }

bool ClientConvertedDLRetriever::CacheDLs(const Names& names, Names* outPaths) {
  for (const std::u16string& name : names) {
    std::u16string path;
    // Paths added before a failing name stay in outPaths.
    if (!loader_.RetrieveSubFilePath(name, &path)) return false;
    outPaths->push_back(path);
  }
  return true;
}

bool ClientConvertedDLRetriever::GetCompleteXDL(const std::u16string& folder, std::u16string* outPath) {
  if (!HasPermission(*doc_)) return false;
  if (!doc_->isMultiSourceDocument()) {
    LogError(u"----> ClientConvertedDLRetriever::GetCompleteXDL() currently only works for multiource documents. <----");
    return false;
  }
  const int pages = PageCount();
  std::vector<std::u16string> sources;
  for (int page = 0; page < pages; ++page) {
    std::u16string source;
    if (!files_.GetPageSourceForMultisourceDocument(&source, page)) {
      LogError(u"GetPageSourceForMultisourceDocument() failed");
      return false;
    }
    sources.push_back(source);
  }
  // The loader records this folder as page 0's, so later display-list lookups for page 0 go there.
  if (!loader_.ConvertFile(sources, 0, folder, outPath, pages)) {
    LogError(u"ConvertFile() failed");
    return false;
  }
  return true;
}

bool ClientConvertedDLRetriever::DetermineComponentFileTypes(std::set<std::u16string>* types) {
  if (!HasPermission(*doc_)) {
    LogError(u"hasPermission() failed");
    return false;
  }
  std::u16string source;
  if (!files_.GetPageSourceForMultisourceDocument(&source, 0)) {
    LogError(u"GetPageSourceForMultisourceDocument() failed");
    return false;
  }
  OXU::DLString format;
  CAutoRecognize recognizer(http::OwnModule());
  // An unrecognized format leaves types unchanged.
  if (!recognizer.RecognizeFile(source.c_str(), format)) return false;
  types->insert(std::u16string(format.GetData(), static_cast<size_t>(format.GetLength())));
  return true;
}

}  // namespace integration
