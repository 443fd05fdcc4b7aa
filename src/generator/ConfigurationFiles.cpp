#include "generator/ConfigurationFiles.h"

#include <filesystem>
#include <system_error>

#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"
#include "generator/IGeneratorReport_Callback.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int32_t kMessageParameterFolder = 102;

bool Exists(const DLString& path) { return _waccess(path.GetData(), 0) == 0; }

bool IsFolder(const DLString& path) {
  const DWORD attributes = GetFileAttributesW(path.GetData());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Copies a shipped file to where it was missing (never over a file) and makes the copy
// writable for its owner.
bool CopyShippedFile(const DLString& from, const DLString& to) {
  const std::filesystem::path target(kernel::NativePath(to.GetData()));
  std::error_code error;
  if (!std::filesystem::copy_file(kernel::NativePath(from.GetData()), target, std::filesystem::copy_options::none,
                                  error))
    return false;
  std::filesystem::permissions(target, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                               error);
  return true;
}

}  // namespace

bool LocateConfigurationFile(const DLString& name, IGeneratorReport_Callback* callback, bool reportProblems,
                             DLString& folder, bool& writable) {
  writable = false;
  DLString defaults;
  const bool haveDefaults = AskFolder(callback, &IGeneratorReport_Callback::GetDefaultLoaderFolder, defaults);
  if (AskFolder(callback, &IGeneratorReport_Callback::GetConfigFolder, folder)) {
    const DLString copy = Concat(folder, name);
    if (Exists(copy)) {
      writable = true;
      return true;
    }
    if (haveDefaults) {
      const DLString shipped = Concat(defaults, name);
      if (!IsFolder(folder)) {
        if (reportProblems)
          ReportMessageText(callback, kMessageParameterFolder,
                            Concat(u"Parameter file path ", folder, u" does not exist."));
      } else if (!shipped.EqualsNoCase(copy) && Exists(shipped)) {
        if (CopyShippedFile(shipped, copy)) {
          writable = true;
          return true;
        }
        if (reportProblems)
          ReportMessageText(callback, kMessageParameterFolder, Concat(u"Unable to write ", name, u" to ", folder));
      }
    }
  }
  if (haveDefaults) {
    folder = defaults;
    writable = true;
  } else if (!AskFolder(callback, &IGeneratorReport_Callback::GetLoaderFolder, folder)) {
    folder = GetModuleFolder(callback ? callback->GetHostModule() : nullptr);
  }
  return Exists(Concat(folder, name));
}

bool ReadConfigurationXml(CXMLTree& tree, const DLString& path) {
  System::FileIOBuffered io;
  return tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, false});
}

}  // namespace OXU
