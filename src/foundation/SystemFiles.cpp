/*
 * Makes uniquely named temporary files and folders, clears folders, and builds paths in the user's
 * data folder and beside this module. Both temporary makers extend the name from TempStem and try
 * up to 100 times, going on only when the name is already taken. Paths reach the caller's buffer
 * through CopyOut, which delivers the whole text or none of it. The functions that fill a path
 * buffer empty it first, so an early return leaves an empty text there.
 */
#include "foundation/SystemFiles.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "foundation/DLString.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/threads.h"
#include "platform/kernel/user_folders.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::System {
namespace {

constexpr size_t kStreamBuffer = 0x8000;
constexpr size_t kFolderBuffer = 1024;
constexpr size_t kShortPathBuffer = 260;
constexpr int kCreateAttempts = 100;

std::u16string Decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// Every name of one call shares this stem; the tick count and counter make it unique.
std::u16string TempStem() {
  char16_t folder[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  // A result above MAX_PATH is the size the call would have needed, and then the folder text was
  // not written.
  if (length == 0 || length > MAX_PATH) return {};
  SYSTEMTIME today{};
  GetLocalTime(&today);
  char date[16];
  // Two digits for each part: 7 March 2024 becomes 240307.
  std::snprintf(date, sizeof date, "%02d%02d%02d", (today.wYear - 2000) % 100, today.wMonth,
                today.wDay);
  return std::u16string(folder, length) + u"DL_" + kernel::FromUtf8(date) + u"_" +
         Decimal(static_cast<int32_t>(GetCurrentProcessId())) + u"_" +
         Decimal(static_cast<int32_t>(GetCurrentThreadId())) + u"_";
}

// The size counts the terminator, so a text of 10 characters needs a buffer of 11. A text that
// does not fit leaves an empty buffer, since a cut path would name some other file.
bool CopyOut(const std::u16string& text, char16_t* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return false;
  if (text.size() >= size) {
    buffer[0] = u'\0';
    return false;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = u'\0';
  return true;
}

}  // namespace

FILE* OpenFileBuffered(const char16_t* path, const char16_t* mode) {
  FILE* stream = nullptr;
  if (_wfopen_s(&stream, path, mode) != 0 || stream == nullptr) return nullptr;
  // The buffer has to be set before the first read or write on the stream; with a null pointer the
  // library allocates it.
  std::setvbuf(stream, nullptr, _IOFBF, kStreamBuffer);
  return stream;
}

bool CreateTempFile(const char16_t* extension, char16_t* buffer, size_t size) {
  // Shared by every thread; names of one thread stay apart through the counter.
  static std::atomic<uint32_t> s_counter{0};
  if (buffer != nullptr && size > 0) buffer[0] = u'\0';
  const std::u16string stem = TempStem();
  if (stem.empty()) return false;
  std::u16string suffix;
  if (extension != nullptr && extension[0] != u'\0') {
    // The dot is optional for the caller: "txt" and ".txt" both end the name in ".txt".
    suffix = extension[0] == u'.' ? extension : u"." + std::u16string(extension);
  }
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::u16string name = stem + Decimal(GetTickCount()) + u"_" +
                                Decimal(s_counter.fetch_add(1)) + suffix;
    const int error = kernel::CreatePrivateFile(name.c_str());
    // The next attempt draws a new counter value, so it gets a new name at once, without waiting
    // for the clock.
    if (error == EEXIST) continue;
    if (error != 0) return false;
    if (CopyOut(name, buffer, size)) return true;
    // The caller would never learn the name of this file, so it is removed instead of being left
    // behind.
    DeleteFileW(name.c_str());
    return false;
  }
  return false;
}

bool CreateTempFolder(char16_t* buffer, size_t size) {
  if (buffer != nullptr && size > 0) buffer[0] = u'\0';
  const std::u16string stem = TempStem();
  if (stem.empty()) return false;
  for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
    const std::u16string name = stem + Decimal(GetTickCount()) + u"/";
    const int error = kernel::CreatePrivateFolder(name.c_str());
    if (error == EEXIST) {
      // The name holds no counter: only the next tick gives a new one.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (error != 0) return false;
    if (CopyOut(name, buffer, size)) return true;
    // As with the file, a folder whose path cannot be returned is not left behind.
    RemoveDirectoryW(name.c_str());
    return false;
  }
  return false;
}

bool DeleteFilesInFolder(const char16_t* folder) {
  namespace fs = std::filesystem;
  // With an error code, a folder that cannot be opened yields an empty iteration instead of an
  // exception.
  std::error_code error;
  for (const fs::directory_entry& entry :
       fs::directory_iterator(kernel::NativePath(folder), error)) {
    const std::string leaf = entry.path().filename().string();
    // is_regular_file follows links, so a link to a plain file would pass it; the separate link
    // test keeps such entries.
    if (entry.is_regular_file(error) && !entry.is_symlink(error) && leaf.front() != '.') {
      fs::remove(entry.path(), error);
    }
  }
  return true;
}

void GetUserDataFolder(char16_t* buffer) {
  buffer[0] = u'\0';
  const std::string folder = UserDataFolderPath();
  // The path is handed out only once the folder is there, so a caller that gets a non-empty text
  // can create files in it.
  if (!folder.empty() && kernel::MakeUserFolders(folder)) CopyOut(kernel::FromUtf8(folder), buffer, kFolderBuffer);
}

std::string UserDataFolderPath() {
  const std::string settings = kernel::UserFolder(kernel::UserFolderKind::kConfig);
  return settings.empty() ? settings : settings + "/OXU";
}

void GetModuleFolderPath(char16_t* buffer, const char16_t* fileName) {
  buffer[0] = u'\0';
  if (fileName == nullptr || fileName[0] == u'\0') return;
  HMODULE self = nullptr;
  char16_t modulePath[kFolderBuffer];
  // Looking the module up by the address of this function finds the one holding this code, even
  // when that is a library and not the main program. The reference count stays unchanged, so there
  // is nothing to release.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                              GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&GetModuleFolderPath), &self)) {
    return;
  }
  const DWORD length = GetModuleFileNameW(self, modulePath, kFolderBuffer);
  // A length that reaches the end of the buffer can mean a cut path, so it counts as unknown.
  if (length == 0 || length >= kFolderBuffer - 1) return;
  OXU::DLString path(modulePath, static_cast<int>(length));
  const char16_t* folder = path.GetFolder();
  // The file name is joined directly to the folder text; no separator is added here.
  CopyOut(std::u16string(folder != nullptr ? folder : u"") + fileName, buffer, kFolderBuffer);
}

bool GetShortFileName(const char16_t* longPath, char16_t* buffer) {
  buffer[0] = u'\0';
  if (longPath != nullptr && GetFileAttributesW(longPath) != INVALID_FILE_ATTRIBUTES) {
    // A path of 260 characters or more does not fit with its terminator and leaves the buffer
    // empty.
    CopyOut(longPath, buffer, kShortPathBuffer);
  }
  return true;
}

}  // namespace OXU::System
