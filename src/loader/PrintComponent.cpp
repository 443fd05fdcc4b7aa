// Printing a source through the print component: found through the registry (or beside this
// loader), loaded once, asked for a document list of the source's pages.
#include <array>
#include <filesystem>
#include <system_error>

#include "generator/ModuleFolders.h"
#include "loader/CFennick2DLApp.h"
#include "loader/LoaderRecordCodes.h"
#include "loader/PrintResultCodes.h"
#include "platform/com/registry/RegistryApi.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr const char16_t* kComponentKey = u"SOFTWARE\\OXU\\Kavendry Now";
constexpr const char* kLibrary = "Vantrell/Vantrell.dll";
constexpr int kOutPathCapacity = 256;
constexpr int kPrintKind = 2;
constexpr int kDeferredResult = 31;
constexpr int kNewerPrintVersion = 8;
constexpr DWORD kValueCapacity = 1024;

using VantrellExEntry = int (*)(const char16_t* source, char16_t* outPath, int kind, int ignoreErrors);
using VantrellEntry = int (*)(const char16_t* source, char16_t* outPath, int kind);
using PrintPageEntry = int (*)(const char16_t* pageFile, char16_t* reason, int reasonLength);
using ReleaseEntry = int (*)(const char16_t* documentList);

bool ReadText(HKEY key, const char16_t* name, DLString& value) {
  std::array<char16_t, kValueCapacity> buffer{};
  DWORD size = static_cast<DWORD>((buffer.size() - 1) * sizeof(char16_t));
  DWORD type = 0;
  if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) != 0 ||
      type != REG_SZ)
    return false;
  value = buffer.data();
  return true;
}

bool ReadRegistryFolder(DLString& folder) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kComponentKey, 0, KEY_READ, &key) != 0) return false;
  DLString path(kComponentKey);
  DLString version;
  if (ReadText(key, u"Version", version) && version.GetLength() > 0) path = Concat(path, u"\\", version.Left(3));
  RegCloseKey(key);
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.GetData(), 0, KEY_READ, &key) != 0) return false;
  const bool found = ReadText(key, u"Install Directory", folder) && folder.GetLength() > 0;
  RegCloseKey(key);
  return found;
}

// The folder of the file this loader was loaded from, links resolved: where the system's own
// stand-in for the print component is installed.
bool InstalledBeside(HMODULE module, DLString& folder) {
  char16_t path[1024] = {};
  if (GetModuleFileNameW(module, path, 1024) == 0) return false;
  std::error_code error;
  const std::filesystem::path real = std::filesystem::canonical(kernel::NativePath(path), error);
  if (error) return false;
  folder = DLString(kernel::FromUtf8(real.parent_path().string()).c_str());
  return true;
}

// The folder of the document list when the print component made it as a folder of its own in
// the temporary folder; empty otherwise, so that nothing else is ever deleted.
DLString PrintOutputFolder(const DLString& outPath) {
  if (outPath.GetLength() == 0) return DLString();
  std::error_code error;
  const std::filesystem::path list = std::filesystem::weakly_canonical(kernel::NativePath(outPath.GetData()), error);
  const std::filesystem::path temp = std::filesystem::weakly_canonical(std::filesystem::temp_directory_path(error), error);
  if (error || list.parent_path().parent_path() != temp) return DLString();
  return DLString(kernel::FromUtf8(list.parent_path().string()).c_str());
}

}  // namespace

bool CFennick2DLApp::ReadPrintComponentFolder(DLString& folder) const {
  return ReadRegistryFolder(folder) || InstalledBeside(loaderModule_, folder);
}

bool CFennick2DLApp::CallVantrell(const DLString& source, DLString& outPath) {
  outPath.Empty();
  if (!printComponent_) {
    DLString folder;
    if (!ReadPrintComponentFolder(folder)) {
      ReportWarning(kGenericPrintWarning, u"Kavendry Now not installed");
      return false;
    }
    const std::filesystem::path library = std::filesystem::path(kernel::NativePath(folder.GetData())) / kLibrary;
    printComponent_ = LoadLibraryW(kernel::FromUtf8(library.string()).c_str());
    if (!printComponent_) {
      ReportWarning(kGenericPrintWarning, u"Vantrell.dll load failed");
      return false;
    }
    printPage_ = reinterpret_cast<PrintPageEntry>(GetProcAddress(printComponent_, "VantrellPrintPage"));
    releasePrint_ = reinterpret_cast<ReleaseEntry>(GetProcAddress(printComponent_, "VantrellRelease"));
  }
  std::array<char16_t, kOutPathCapacity> buffer{};
  const auto extended = reinterpret_cast<VantrellExEntry>(GetProcAddress(printComponent_, "VantrellEx"));
  const auto plain = reinterpret_cast<VantrellEntry>(GetProcAddress(printComponent_, "Vantrell"));
  int result = 0;
  if (builder_.GetHostVersion() >= kNewerPrintVersion && extended) {
    result = extended(source.GetData(), buffer.data(), kPrintKind, ignoreErrorsOnAttachments_ ? 1 : 0);
    buffer.back() = u'\0';
    outPath = buffer.data();
    printFolder_ = PrintOutputFolder(outPath);
    if (result != 0) {
      if (outPath.GetLength() > 0) {
        ReadDocumentList(outPath, true);
      } else if (result != kDeferredResult) {
        ReportWarning(MapPrintResult(result), source);
      }
    }
  } else if (plain) {
    result = plain(source.GetData(), buffer.data(), kPrintKind);
    buffer.back() = u'\0';
    outPath = buffer.data();
    printFolder_ = PrintOutputFolder(outPath);
  } else {
    return true;
  }
  if (result == kDeferredResult) {
    deferred_ = true;
    return true;
  }
  if (result == 0 && outPath.GetLength() > 0) printedLists_.push_back(outPath);
  return result == 0;
}

}  // namespace OXU
