/*
 * Builds and checks the paths and names the retrievers use, and moves or downloads files to them.
 * The string helpers touch no disk; MoveFileWithExtension and DownloadInto do, and report failure
 * by returning false instead of throwing on file-system errors.
 */
#include "integration/RetrieverPaths.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/PlainFileName.h"
#include "http/HttpAgentImpl.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "http/WideText.h"
#include "integration/DocData.h"

namespace integration {

std::u16string ReplaceFileName(const std::u16string& path, const std::u16string& name) {
  std::u16string result = path;
  for (char16_t& unit : result) {
    if (unit == u'\\') unit = u'/';
  }
  // "C:\a\b.xdl" with name "c.dl" gives "C:/a/c.dl"; a path without a separator is dropped
  // entirely, leaving just the name.
  const size_t slash = result.rfind(u'/');
  result.resize(slash == std::u16string::npos ? 0 : slash + 1);
  return result + name;
}

std::u16string JoinFolder(const std::u16string& folder, const std::u16string& name) {
  // An empty folder yields the bare name, since adding "/" would turn it into a path from the
  // root.
  if (folder.empty() || folder.back() == u'/' || folder.back() == u'\\') return folder + name;
  return folder + u"/" + name;
}

bool IsPlainDisplayListName(const std::u16string& name) {
  // Two dots are refused anywhere, so even "a..b" fails.
  return OXU::IsPlainFileName(name) && name.find(u"..") == std::u16string::npos;
}

bool CheckDisplayListName(DocData& doc, const std::u16string& name) {
  if (name.empty() || IsPlainDisplayListName(name)) return true;
  doc.SetErrorMessage(u"The display-list name is not a plain file name: " + name);
  return false;
}

std::u16string GetExtensionFromFileName(const std::u16string& name) {
  const size_t dot = name.rfind(u'.');
  if (dot == std::u16string::npos) {
    http::Logger::GetInstance().Log(
        http::kTrace, u"FileRetriever::GetExtensionFromFileName - Warning no extension found. Using tmp");
    return u"tmp";
  }
  return http::ToLower(name.substr(dot + 1));
}

bool MoveFileWithExtension(const std::u16string& path, const std::u16string& extension, std::u16string* outPath) {
  const size_t first = extension.find_first_not_of(u'.');
  // Extension ".csf" on "/tmp/f" gives "/tmp/f.csf"; one that is empty or all dots leaves just a
  // trailing ".".
  const std::u16string moved = path + u"." + (first == std::u16string::npos ? u"" : extension.substr(first));
  std::error_code error;
  std::filesystem::rename(http::ToUtf8(path), http::ToUtf8(moved), error);
  if (error) {
    http::Logger::GetInstance().Log(http::kError, u"Unable to move file from " + path + u" to " + moved +
                                                      u", Error Code: " + http::FromUtf8(std::to_string(error.value())));
    return false;
  }
  *outPath = moved;
  return true;
}

bool DownloadInto(http::HttpAgentImpl& agent, const std::u16string& path) {
  if (agent.ExecuteGetRequestToFile(path)) return true;
  std::error_code ignored;
  // A removal error is ignored, as the download has already failed and false is returned either
  // way.
  std::filesystem::remove(http::ToUtf8(path), ignored);
  return false;
}

bool IsLocalPathName(const std::u16string& name) {
  // "/tmp/a.xdl" is accepted at once, while "//host/a" must pass the test below.
  if (name.starts_with(u"/") && !name.starts_with(u"//")) return true;
  return !name.starts_with(u"http") && !http::IsRelativeReference(name);
}

}  // namespace integration
