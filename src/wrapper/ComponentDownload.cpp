#include "wrapper/ComponentDownload.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "http/HttpAgent.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "http/Util.h"
#include "http/WideText.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"
#include "wrapper/PackageExtraction.h"
#include "wrapper/VersionRecord.h"

namespace wrapper {

namespace {

constexpr char16_t kUrlPrefix[] = u"download.url.";
constexpr size_t kUrlPrefixLength = 13;

void Log(int severity, const std::u16string& text) { http::Logger::GetInstance().Log(severity, text); }

bool StartsWith(const std::u16string& text, std::u16string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

// Components that the viewer fetches itself.
bool IsViewerOwnComponent(const std::u16string& key) {
  return StartsWith(key, u"download.url.leadtools") || StartsWith(key, u"download.url.psfonts");
}

std::u16string Value(const ParameterMap& params, const std::u16string& key) {
  const auto found = params.find(key);
  return found == params.end() ? std::u16string() : found->second;
}

// The local path a "file" URL names.
std::u16string FilePathOfUrl(const std::u16string& url) {
  std::u16string path = url.substr(5);  // after "file:"
  if (StartsWith(path, u"//localhost/")) path = path.substr(11);
  else if (StartsWith(path, u"///")) path = path.substr(2);
  else if (StartsWith(path, u"//")) return {};  // another host's file
  return path;
}

bool CopyFileUrl(const std::u16string& url, std::u16string& temporary) {
  const std::u16string source = FilePathOfUrl(url);
  if (source.empty()) return false;
  const std::u16string copy = kernel::CreateUniqueFile(kernel::TempFolder(), u"oxu-component");
  if (copy.empty()) return false;
  std::error_code error;
  std::filesystem::copy_file(kernel::ToUtf8(source), kernel::ToUtf8(copy),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error || !std::filesystem::is_regular_file(kernel::ToUtf8(source), error)) {
    ::unlink(kernel::ToUtf8(copy).c_str());
    return false;
  }
  temporary = copy;
  return true;
}

bool IsFolder(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::is_directory(kernel::ToUtf8(path), error);
}

bool RemoveFile(const std::u16string& path) {
  std::error_code error;
  std::filesystem::remove(kernel::ToUtf8(path), error);
  return !error;
}

// The temporary files of one component, removed when it is done.
struct FetchedFiles {
  std::u16string package, signature;
  ~FetchedFiles() {
    if (!package.empty()) RemoveFile(package);
    if (!signature.empty()) RemoveFile(signature);
  }
};

// Installs one fetched and verified package; false with the reason.
bool Install(const std::u16string& package, const std::u16string& folder, std::u16string& destination,
             std::u16string& reason) {
  const std::u16string target = destination.empty() ? std::u16string() : folder + u"/" + destination;
  const UnpackResult unpacked = UnzipPackage(package, folder);
  if (unpacked.outcome == Unpacking::Refused) {
    Log(http::kError, u"Unable to unzip the package: " + unpacked.reason);
    reason = u"Refused package: " + unpacked.reason;
    return false;
  }
  if (unpacked.outcome == Unpacking::Unpacked) {
    if (destination.empty()) {
      destination = unpacked.firstEntry;
      return true;
    }
    const std::u16string unpackedFile = folder + u"/" + unpacked.firstEntry;
    if (unpackedFile == target) return true;
    if (IsFolder(target)) {
      Log(http::kError, u"Can't rename unzipped file since " + target + u" already exists as a directory!");
      reason = u"Can't rename unzipped file";
      return false;
    }
    if (http::Util::FileExists(target) && !RemoveFile(target)) {
      Log(http::kError, u"Unable to delete -> " + target);
      reason = u"Unable to delete " + target;
      return false;
    }
    std::error_code error;
    std::filesystem::rename(kernel::ToUtf8(unpackedFile), kernel::ToUtf8(target), error);
    if (error) {
      Log(http::kError, unpackedFile + u" to " + target + u" rename failed");
      reason = u"Cannot rename to " + target;
      return false;
    }
    return true;
  }
  if (destination.empty()) {
    Log(http::kError, u"No destinationname param specified");
    reason = u"No destinationname param specified";
    return false;
  }
  // Copied beside the target and renamed over it, so a failed copy leaves the old file.
  const std::u16string partial = kernel::CreateUniqueFile(folder, u".partial-");
  std::error_code error;
  bool copied = !partial.empty() && !IsFolder(target);
  if (copied) {
    std::filesystem::copy_file(kernel::ToUtf8(package), kernel::ToUtf8(partial),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (!error) std::filesystem::rename(kernel::ToUtf8(partial), kernel::ToUtf8(target), error);
    copied = !error;
  }
  if (!copied) {
    if (!partial.empty()) RemoveFile(partial);
    Log(http::kError, u"Copy file failed from " + package + u" to " + target);
    reason = u"Failed to copy to " + target;
    return false;
  }
  ::chmod(kernel::ToUtf8(target).c_str(), 0644);
  return true;
}

}  // namespace

std::u16string DirectoryOfUrl(const std::u16string& url) {
  const size_t slash = url.rfind(u'/');
  if (slash == std::u16string::npos) {
    Log(http::kError, u"No '/' found. Unable to determine directory containing \"" + url + u"\"");
    return {};
  }
  return url.substr(0, slash + 1);
}

bool FetchComponent(const std::u16string& url, const std::u16string& baseUrl, std::u16string& temporary) {
  std::u16string address = url;
  if (http::IsRelativeReference(url)) {
    std::u16string base = baseUrl.substr(0, baseUrl.find(u'?'));
    const size_t cut = StartsWith(http::ToLower(base), u"file") ? base.rfind(u'\\') : base.rfind(u'/');
    base = cut == std::u16string::npos ? std::u16string() : base.substr(0, cut + 1);
    address = base + url;
  }
  if (StartsWith(address, u"file")) return CopyFileUrl(address, temporary);
  if (!StartsWith(address, u"http")) return false;
  http::HttpAgent agent(nullptr);
  if (agent.Impl() == nullptr) return false;
  agent->SetUrl(address);
  std::u16string path;
  if (!agent->ExecuteGetRequestToTempFile(u"tmp", false, &path)) return false;
  temporary = path;
  return true;
}

bool DownloadComponent(const ParameterMap& params, const std::u16string& baseUrl, const std::u16string& folder,
                       const PackageTrust& trust, std::vector<std::u16string>* failures) {
  bool result = true;
  {
    VersionManager versions(folder);
    for (const auto& [entryKey, url] : params) {
      const std::u16string key = http::ToLower(entryKey);
      if (!StartsWith(key, kUrlPrefix) || IsViewerOwnComponent(key)) continue;
      const std::u16string name = key.substr(kUrlPrefixLength);
      const std::u16string rest = u"." + name;
      std::u16string version = Value(params, u"download.version" + rest);
      const bool strict = http::ToLower(Value(params, u"download.strictversionmatch" + rest)) == u"true";
      std::u16string destination = Value(params, u"download.destinationname" + rest);
      if (!versions.NeedsDownload(name, version, strict)) {
        Log(http::kTrace, name + u" does not need to be downloaded");
        continue;
      }
      Log(http::kTrace, name + u" needs to be downloaded");
      std::u16string reason;
      FetchedFiles fetched;
      if (!FetchComponent(url, baseUrl, fetched.package) || !http::Util::MakeDirectories(folder)) {
        Log(http::kError, name + u" URL copy failed or unable to create target directory -> " + folder);
        reason = u"Download from URL failed.";
      } else if (!trust.HasKeys() || !FetchComponent(url + u".sig", baseUrl, fetched.signature) ||
                 !trust.Verifies(fetched.package, fetched.signature)) {
        Log(http::kError, name + u": Signature check failed" +
                              (trust.HasKeys() ? u"" : u" (no public key is configured for packages)"));
        reason = u"Signature check failed";
      } else if (Install(fetched.package, folder, destination, reason)) {
        versions.SetVersion(name, version);
        versions.SetFileName(name, destination);
        continue;
      }
      result = false;
      if (failures) failures->push_back(name + u" : " + reason);
    }
  }
  return result;
}

}  // namespace wrapper
