/*
 * Sets up one loader instance around the host's insert entry and its settings, and winds it down
 * again. CloseFile offers the print's files to the host for deletion if the document list asked
 * for that, then ends the print sessions and removes the loader's own copy of the source.
 * Deletions pass through DeleteWhenDone, which accepts only paths within the print folder.
 */
#include "loader/CFennick2DLApp.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "generator/ModuleFolders.h"
#include "loader/LoaderRecordCodes.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/kernel/version_info.h"

namespace OXU {

namespace {

constexpr const char16_t* kSection = u"Fennick2DL";
constexpr const char16_t* kVersionPrefix = u"Loader Version Info:Fennick2DL ";

DLString Trimmed(DLString text) {
  text.Trim();
  return text;
}

// "from,to" pairs separated by ";"; pairs with an empty side are left out.
void ParseExtensionMapping(const DLString& value, std::map<DLString, DLString>& mapping) {
  // The first comma splits a pair, and a later pair with the same left side replaces an earlier
  // one. From "a, b;c,;d" only a to b is kept: c has an empty side and d has no comma.
  const std::u16string text(value.GetData(), static_cast<size_t>(value.GetLength()));
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string pair = text.substr(start, end - start);
    const size_t comma = pair.find(u',');
    if (comma != std::u16string::npos) {
      const DLString from = Trimmed(DLString(pair.substr(0, comma).c_str()));
      const DLString to = Trimmed(DLString(pair.substr(comma + 1).c_str()));
      if (from.GetLength() > 0 && to.GetLength() > 0) mapping[from] = to;
    }
    start = end + 1;
  }
}

// The loader's own file version as "a.b.c.d"; empty when it cannot be read.
DLString LoaderFileVersion(HMODULE module) {
  char16_t path[1024] = {};
  if (GetModuleFileNameW(module, path, 1024) == 0) return DLString();
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &handle);
  if (size == 0) return DLString();
  std::vector<uint8_t> block(size);
  void* value = nullptr;
  UINT length = 0;
  if (!GetFileVersionInfoW(path, handle, size, block.data()) || !VerQueryValueW(block.data(), u"\\", &value, &length) ||
      length < sizeof(VS_FIXEDFILEINFO))
    return DLString();
  // info points into block, so block must live until the text is formatted.
  const auto* info = static_cast<const VS_FIXEDFILEINFO*>(value);
  DLString text;
  // Each DWORD packs two 16-bit numbers: a dwFileVersionMS of 0x00020005 prints as "2.5".
  text.Format(u"%d.%d.%d.%d", static_cast<int>(info->dwFileVersionMS >> 16),
              static_cast<int>(info->dwFileVersionMS & 0xFFFF), static_cast<int>(info->dwFileVersionLS >> 16),
              static_cast<int>(info->dwFileVersionLS & 0xFFFF));
  return text;
}

// Both paths are resolved first, so ".." and links cannot disguise a place, and then compared by
// whole components: for folder /tmp/p, /tmp/p/a is inside and /tmp/pq/a is not. The folder counts
// as inside itself, which CloseFile relies on to have the folder deleted too. A path that cannot
// be resolved counts as outside.
bool IsInside(const DLString& path, const DLString& folder) {
  if (folder.GetLength() == 0) return false;
  std::error_code error;
  const std::filesystem::path file =
      std::filesystem::weakly_canonical(std::filesystem::path(kernel::NativePath(path.GetData())), error);
  if (error) return false;
  const std::filesystem::path base =
      std::filesystem::weakly_canonical(std::filesystem::path(kernel::NativePath(folder.GetData())), error);
  if (error) return false;
  const auto mismatch = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  return mismatch.first == base.end();
}

}  // namespace

// callback_ is declared before builder_ in the class, so it exists when builder_ takes the raw
// pointer and is destroyed after it. Keep that order.
CFennick2DLApp::CFennick2DLApp(HMODULE host, HMODULE loaderModule, void* userValue)
    : loaderModule_(loaderModule),
      callback_(std::make_unique<ZODGeneratorCallback>(
          userValue, host ? reinterpret_cast<DLInsertEntry>(GetProcAddress(host, "DLGEN_DLInsert")) : nullptr)),
      builder_(callback_.get()) {
  ReadSettings();
}

CFennick2DLApp::~CFennick2DLApp() {
  // The sessions end through a function of the print component, so this must come before the
  // library is freed.
  ReleasePrints();
  if (printComponent_) FreeLibrary(printComponent_);
}

void CFennick2DLApp::ReleasePrints() {
  // The entry is null for a component without it; the names are dropped either way, so the
  // destructor's call after CloseFile releases nothing twice.
  if (releasePrint_) {
    for (const DLString& list : printedLists_) releasePrint_(list.GetData());
  }
  printedLists_.clear();
}

void CFennick2DLApp::ReadSettings() {
  ignoreErrorsOnAttachments_ = true;
  DLString value;
  // Only "false", in any letter case, turns this off; a missing setting or another value leaves it
  // on.
  if (builder_.GetSetting(kSection, u"IgnoreErrorsOnAttachments", value) && value.EqualsNoCase(u"false"))
    ignoreErrorsOnAttachments_ = false;
  if (builder_.GetSetting(kSection, u"ExtensionMapping", value)) ParseExtensionMapping(value, extensionMapping_);
}

void CFennick2DLApp::ReportWarning(int code, const DLString& text) { builder_.SendWarning(code, text); }

void CFennick2DLApp::SendVersionLine() {
  const DLString version = LoaderFileVersion(loaderModule_);
  if (version.GetLength() > 0) builder_.SendLoaderMessage(Concat(DLString(kVersionPrefix), version));
}

void CFennick2DLApp::DeleteWhenDone(const DLString& path) {
  if (path.GetLength() == 0) return;
  // When nothing was printed printFolder_ is empty and IsInside refuses every path, so a list
  // opened directly cannot get files deleted by naming them.
  if (!IsInside(path, printFolder_)) {
    ReportWarning(kGenericPrintWarning, Concat(u"Not deleted, not made by the print step: ", path));
    return;
  }
  DLTemporaryPathRecord record{path.GetData()};
  builder_.Send(InsertCode::kTemporaryPath, &record);
}

void CFennick2DLApp::CloseFile() {
  if (unlinkTempFiles_) {
    for (const auto& document : documents_) {
      DeleteWhenDone(document->groupFile);
      if (document->linkListFile.GetLength() > 0) DeleteWhenDone(document->linkListFile);
    }
    DeleteWhenDone(printedPath_);
    // The folder the print component made goes with what it held.
    DeleteWhenDone(printFolder_);
  }
  // The pages left to draw are not drawn: the print's folder goes now.
  ReleasePrints();
  // PrepareSource made this file, so it is removed here directly and not through a record to the
  // host. A failed removal is ignored, and emptying the name keeps a second call from trying
  // again.
  if (tempCopy_.GetLength() > 0) {
    std::error_code error;
    std::filesystem::remove(kernel::NativePath(tempCopy_.GetData()), error);
    tempCopy_.Empty();
  }
}

}  // namespace OXU
