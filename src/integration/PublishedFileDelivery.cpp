// Delivering a published file on this computer: saved where the user chooses, or handed to
// the user's mail program as an attachment.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "http/HttpStrings.h"
#include "http/Logger.h"
#include "http/WideText.h"
#include "integration/DocData.h"
#include "integration/MarkupDialogs.h"
#include "integration/PluginStrings.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"
#include "platform/shell/shell.h"
#include "platform/win/commdlg/CommDlg.h"

namespace integration {
namespace {

constexpr size_t kPathUnits = 260;
constexpr int kReadPiece = 1024;

void Trace(const std::u16string& text) { http::Logger::GetInstance().Log(http::kTrace, text); }

// A zero-filled buffer holding at most 259 units of the text.
std::vector<char16_t> Buffer(const std::u16string& text) {
  std::vector<char16_t> buffer(kPathUnits, u'\0');
  std::copy_n(text.begin(), std::min(text.size(), kPathUnits - 1), buffer.begin());
  return buffer;
}

// The whole source, read in pieces, replaces the file at the path.
bool WriteSourceToFile(ISourceStream& source, const std::u16string& path) {
  kernel::AtomicFileWriter writer(path.c_str());
  if (!writer.IsOpen()) {
    http::Logger::GetInstance().Log(http::kError, u"Util::WriteSourceToFile file Open failed");
    return false;
  }
  char piece[kReadPiece];
  for (;;) {
    const int read = source.Read(piece, kReadPiece);
    if (read < 0) return false;
    if (read == 0) break;
    if (!writer.Write(piece, static_cast<size_t>(read))) return false;
  }
  return writer.Commit();
}

// Only a regular file of this user is handed to the mail program: never a link, a device or
// somebody else's file that a name from the server might point at.
bool IsOwnRegularFile(const std::u16string& path) {
  const std::string native = kernel::NativePath(path.c_str());
  struct stat facts {};
  return !native.empty() && native[0] == '/' && lstat(native.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) &&
         facts.st_uid == geteuid();
}

}  // namespace

bool ExportPublishedFileToLocalFileSystem(const std::u16string& fileName, ISourceStream* source,
                                          const std::u16string& title, const std::u16string& filterText,
                                          const std::u16string& extension, HWND owner, bool* cancelled) {
  *cancelled = false;
  Trace(u"CGenericIntegration::ExportPublishedFileToLocalFileSystem() called");
  std::vector<char16_t> titleBuffer = Buffer(title), filterBuffer = Buffer(filterText), file = Buffer(fileName);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filterBuffer.data();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = titleBuffer.data();
  dialog.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  if (!GetSaveFileNameW(&dialog)) {
    if (CommDlgExtendedError() != 0) return false;
    *cancelled = true;
    return true;
  }
  std::u16string path(file.data());
  if (path.size() < 4 || http::ToLower(path.substr(path.size() - 4)) != http::ToLower(extension)) path += extension;
  return source != nullptr && WriteSourceToFile(*source, path);
}

int EmailPublishedFile(DocData* document, const std::u16string& fileName, const std::u16string& noteText,
                       const std::u16string& path) {
  Trace(u"CGenericIntegration::EmailPublishedFile() called");
  if (path.empty() || fileName.empty()) return 3;
  if (!IsOwnRegularFile(path)) {
    document->SetErrorMessage(u"The published file to mail is not a file this program wrote.");
    document->SetLastErrorMessage(LoadPluginString(kMailFailed));
    return 3;
  }
  if (oxu::shell::SendMail(std::u16string(), noteText, {path})) return 0;
  document->SetLastErrorMessage(LoadPluginString(kMailFailed));
  return 3;
}

}  // namespace integration
