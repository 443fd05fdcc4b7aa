/*
 * Loads the converter, runs one publish call over the sources and records in pageFolders_ where
 * the output went. currentPage_ links the calls: ConvertFile sets it, and RetrieveSubFilePath
 * looks in that page's folder first and may move it to the page named in the request. RemoveFiles
 * deletes only the loader's own base folder; folders supplied by a caller are forgotten but stay
 * on disk.
 */
#include "integration/ClientConvertedLoader.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "converter/PublishFunctions.h"
#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "http/Util.h"
#include "integration/DocData.h"
#include "integration/RetrieverPaths.h"
#include "platform/crt16/wide_numbers.h"
#include "platform/kernel/modules.h"

namespace integration {
namespace {

using PublishMultiSource = decltype(&PAGEWRIGHT_PublishMultiSourceDocument);

void Log(int severity, const std::u16string& text) { http::Logger::GetInstance().Log(severity, text); }
std::u16string Decimal(int value) { return http::FromUtf8(std::to_string(value)); }

// Do-nothing callbacks for the publish call; the outcome is judged by its result code alone.
void IgnorePage(void*, int, int, int, double, double, double, double, double) {}
bool NoProgress(void*, uint8_t, int, int) { return false; }
void IgnoreMessage(void*, const char16_t*) {}
void IgnoreStatus(void*, int, int) {}

// An empty folder stays empty, since adding the separator would turn it into the root directory.
std::u16string WithSeparator(const std::u16string& folder) {
  return folder.empty() || folder.back() == u'/' || folder.back() == u'\\' ? folder : folder + u"/";
}

// "Page12.dl" is page 12's "Page0.dl", "page12_text.xml" its "page0_text.xml".
std::u16string PageZeroName(const std::u16string& name, int* page) {
  std::u16string mapped = name;
  const size_t upper = mapped.find(u"Page");
  if (upper != std::u16string::npos) {
    // The 4 is the length of "Page", so the name is expected to start with it. In "Page12.dl" the
    // dot is at 6 and the two characters from 4 on give page 12; "Page.dl" has its dot at 4 and
    // leaves the page as it was.
    const size_t dot = mapped.find(u'.');
    if (dot != std::u16string::npos && dot > 4) {
      *page = ::_wtoi(mapped.substr(4, dot - 4).c_str());
      Log(http::kTrace, u"ClientConvertedLoader::RetrieveSubFilePath() Setting current page to: " +
                            mapped.substr(4, dot - 4));
    }
    mapped = u"Page0" + (dot == std::u16string::npos ? std::u16string() : mapped.substr(dot));
  }
  // This form doesn't change the page, so the file is looked for in the folder of the page that is
  // already current.
  if (mapped.find(u"page") != std::u16string::npos) {
    const size_t underscore = mapped.find(u'_');
    mapped = u"page0" + (underscore == std::u16string::npos ? mapped : mapped.substr(underscore));
  }
  return mapped;
}

bool Exists(const std::u16string& path) { return http::Util::FileExists(path); }

}  // namespace

ClientConvertedLoader::~ClientConvertedLoader() { RemoveFiles(); }

std::u16string ClientConvertedLoader::ConverterFolder() const {
  const std::u16string configured = doc_ != nullptr ? doc_->GetParam(u"dllpath") : std::u16string();
  if (!configured.empty()) return configured;
  char16_t path[4096] = {};
  GetModuleFileNameW(http::OwnModule(), path, 4096);
  return ReplaceFileName(path, std::u16string());
}

bool ClientConvertedLoader::ConvertFile(const std::vector<std::u16string>& sources, int firstPage,
                                        const std::u16string& folder, std::u16string* outMainFile,
                                        int minimumPageCount) {
  // Set before anything can fail, so even after a failed conversion lookups start at this page.
  currentPage_ = firstPage;
  Log(http::kTrace, u"ClientConvertedLoader::ConvertFile() called");
  const std::u16string library = JoinFolder(ConverterFolder(), u"Oxu.Qiv.Pagewright.dll");
  HMODULE module = LoadLibraryW(library.c_str());
  if (module == nullptr) {
    Log(http::kError, u"ClientConvertedLoader::ConvertFile() Results: 1");
    return false;
  }
  PublishMultiSource publish = nullptr;
  // The pointer's type is taken from the declared function, so that declaration and the library's
  // export must agree on the parameters.
  if (!BindProcAddress(module, "PAGEWRIGHT_PublishMultiSourceDocument", publish)) {
    FreeLibrary(module);
    Log(http::kError, u"ClientConvertedLoader::ConvertFile() Results: 1");
    return false;
  }
  const std::u16string conversionFolder = WithSeparator(folder.empty() ? CreateTempDirectory(firstPage) : folder);
  *outMainFile = conversionFolder + u"main.xdl";
  // Recorded under the first page only, and before the outcome is known. Converting the same page
  // again replaces the entry.
  pageFolders_[firstPage] = conversionFolder;
  std::vector<const char16_t*> paths;
  // These pointers refer into the strings of sources, which must stay unchanged until publish
  // returns.
  for (const std::u16string& source : sources) paths.push_back(source.c_str());
  const int result =
      publish(nullptr, IgnorePage, NoProgress, IgnoreMessage, IgnoreStatus, conversionFolder.c_str(),
              static_cast<int>(paths.size()), paths.data(), firstPage, u"MultiContent", outMainFile->c_str(), 1,
              false, true, minimumPageCount);
  // Neither publish nor anything else inside the library may be used from here on; result is a
  // plain number and outlives it.
  FreeLibrary(module);
  if (result != 0) {
    Log(http::kError, u"ClientConvertedLoader::ConvertFile() Results: " + Decimal(result));
    return false;
  }
  Log(http::kTrace, u"ClientConvertedLoader::ConvertFile() Conversion successful.");
  return true;
}

bool ClientConvertedLoader::RetrieveSubFilePath(const std::u16string& name, std::u16string* outPath) {
  // The name is appended directly to a folder path below, so it has to pass the check first.
  if (!CheckDisplayListName(*doc_, name) || name.empty()) return false;
  // The file as the converter named it in the folder of the page converted last.
  const std::u16string direct = GetTempDirectory(currentPage_) + name;
  if (Exists(direct)) {
    *outPath = direct;
  } else {
    // PageZeroName may change currentPage_, so the folder must be worked out after it. With page 0
    // current and no such file there, "Page3.dl" makes page 3 current and yields "Page0.dl" in
    // page 3's folder. That path is not tested for existence.
    const std::u16string mapped = PageZeroName(name, &currentPage_);
    *outPath = GetTempDirectory(currentPage_) + mapped;
  }
  Log(http::kTrace, u"ClientConvertedLoader::RetrieveSubFilePath() file requested: " + *outPath);
  return true;
}

std::u16string ClientConvertedLoader::GetTempDirectory(int page) const {
  // The recorded folder comes first because a conversion may have gone to a caller's folder. The
  // fallback is the path CreateTempDirectory would use, whether or not it exists yet.
  const auto written = pageFolders_.find(page);
  if (written != pageFolders_.end()) return written->second;
  return baseFolder_.empty() ? std::u16string() : WithSeparator(JoinFolder(baseFolder_, Decimal(page)));
}

std::u16string ClientConvertedLoader::CreateTempDirectory(int page) {
  if (baseFolder_.empty()) {
    const std::u16string parent = http::Util::GetProcessTempFolder();
    if (!http::Util::MakeDirectories(parent)) return std::u16string();
    // A folder of this loader alone, private to the user.
    std::string pattern = http::ToUtf8(JoinFolder(parent, u"multiXXXXXX"));
    // mkdtemp replaces the X characters in place, hence the writable string, and creates the
    // directory for the owner only. baseFolder_ is set only on success, so a later call can try
    // again.
    if (::mkdtemp(pattern.data()) == nullptr) return std::u16string();
    baseFolder_ = http::FromUtf8(pattern);
  }
  const std::u16string folder = JoinFolder(baseFolder_, Decimal(page));
  return http::Util::MakeDirectories(folder) ? folder : std::u16string();
}

void ClientConvertedLoader::RemoveFiles() {
  // Cleared before the early return, as conversions into a caller's folder leave entries here
  // without any base folder.
  pageFolders_.clear();
  if (baseFolder_.empty()) return;
  std::error_code error;
  // The error_code form reports a failed deletion instead of throwing a filesystem error, which
  // matters because the destructor runs this too.
  std::filesystem::remove_all(http::ToUtf8(baseFolder_), error);
  if (error) Log(http::kWarning, u"Failed to delete : " + baseFolder_);
  baseFolder_.clear();
}

}  // namespace integration
