#include "ui/customisation/extensibility/ImagePath.h"

#include <filesystem>
#include <vector>

#include "platform/crt16/wide_string.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/last_error.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "ui/customisation/extensibility/HttpClient.h"
#include "ui/customisation/extensibility/SystemExceptions.h"
#include "ui/customisation/options/ExecutableDirectory.h"

namespace OXU::Extensibility {

namespace {

// Only its address matters: it lies inside this module, which lets ControlModule find the library
// that holds this code instead of the host program.
const char kModuleAnchor = 0;

constexpr std::u16string_view kFolderPlaceholder = u"%DEZUDARE%";
constexpr std::u16string_view kFileScheme = u"file://";

HMODULE ControlModule() {
  HMODULE module = nullptr;
  // The reference count is left unchanged, so the handle must not be freed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kModuleAnchor), &module);
  return module;
}

// The path with its links and "." and ".." resolved, as far as it exists.
std::filesystem::path Resolved(const std::u16string& path) {
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(kernel::NativePath(path.c_str()), error);
  return error ? std::filesystem::path() : resolved;
}

// Both sides are resolved first, so links and ".." are followed before the comparison. It goes by
// whole path components: with folder "/app/ctl", "/app/ctl2/a.png" is outside although the text
// begins alike. The folder itself is not inside, and a path that cannot be resolved counts as
// outside.
bool IsInsideControlFolder(const std::u16string& path) {
  const std::filesystem::path folder = Resolved(ControlFolder());
  const std::filesystem::path file = Resolved(path);
  if (folder.empty() || file.empty()) return false;
  auto f = folder.begin(), p = file.begin();
  for (; f != folder.end(); ++f, ++p)
    if (p == file.end() || *f != *p) return false;
  return p != file.end();
}

}  // namespace

std::u16string ControlFolder() {
  try {
    return System::GetExecutableDirectory(ControlModule()).GetData();
  } catch (const System::BaseException&) {
    return std::u16string();
  }
}

void ExpandPathImpl(const char16_t* path, std::u16string& expanded) {
  const std::u16string where = u"OXU::Extensibility::ExpandPathImpl";
  std::vector<char16_t> buffer(kMaxExpandedPath + 1, u'\0');
  const DWORD size = ExpandEnvironmentStringsW(path, buffer.data(), static_cast<DWORD>(buffer.size()));
  if (size == 0) throw System::SystemException(where, GetLastError());
  // The returned size counts the terminating null, as the buffer does: 16383 characters need 16384
  // places and just fit.
  if (size > buffer.size()) {
    const std::string message = "Expanded path length '" + std::to_string(size) + "' exceeds buffer capacity '" +
                                std::to_string(buffer.size()) + "'";
    throw System::InvalidOperationException(where, kernel::FromUtf8(message));
  }
  expanded.assign(buffer.data());
  if (expanded.find(kFolderPlaceholder) == std::u16string::npos) return;
  const std::u16string folder = ControlFolder();
  // The search goes on behind the inserted folder, so a folder name that itself holds the
  // placeholder cannot make the loop run forever.
  for (size_t at = expanded.find(kFolderPlaceholder); at != std::u16string::npos;
       at = expanded.find(kFolderPlaceholder, at + folder.size()))
    expanded.replace(at, kFolderPlaceholder.size(), folder);
}

bool LoadBitmapFromPath(const char16_t* path, IPictureTarget& bitmap, ImageSources sources, std::u16string* failure) {
  if (path == nullptr || *path == u'\0') return false;
  const auto fail = [failure](std::u16string why) {
    if (failure != nullptr) *failure = std::move(why);
    return false;
  };
  try {
    std::u16string text;
    ExpandPathImpl(path, text);
    if (text.size() >= kFileScheme.size() &&
        _wcsnicmp(text.c_str(), kFileScheme.data(), kFileScheme.size()) == 0)
      text.erase(0, kFileScheme.size());
    // Mode 0 asks only whether the file exists. An existing file is never tried as a URL, even
    // when it turns out to be no picture.
    if (_waccess(text.c_str(), 0) == 0) {
      if (sources == ImageSources::kUrlsAndControlFolder && !IsInsideControlFolder(text))
        return fail(u"a web page may name files of the control's own folder only");
      return bitmap.LoadFromFile(text.c_str()) || fail(u"the file is no picture this viewer reads");
    }
    HttpClient::UrlComponents url;
    if (!HttpClient::TryParseUrl(text.c_str(), url)) return fail(u"there is no such file");
    std::vector<uint8_t> body;
    if (!HttpClient::ReadImageFromUrl(text.c_str(), &body)) return fail(u"the address cannot be fetched");
    return bitmap.LoadFromMemory(body) || fail(u"the download is no picture this viewer reads");
  } catch (const HttpClient::AddressFailedBefore&) {
    return false;
  } catch (const System::BaseException& error) {
    return fail(error.Message());
  }
}

}  // namespace OXU::Extensibility
