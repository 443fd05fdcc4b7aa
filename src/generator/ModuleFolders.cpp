#include "generator/ModuleFolders.h"

#include <algorithm>

#include "generator/IGeneratorReport_Callback.h"
#include "platform/kernel/modules.h"

namespace OXU {

DLString GetModuleFolder(HMODULE module) {
  char16_t path[kReportFolderCapacity] = {};
  const DWORD length = GetModuleFileNameW(module, path, kReportFolderCapacity);
  if (length == 0 || length >= kReportFolderCapacity - 1) return DLString();
  DLString file(path, static_cast<int>(length));
  const char16_t* folder = file.GetFolder();
  return WithTrailingSeparator(DLString(folder ? folder : u""));
}

DLString LowerCased(const DLString& text) {
  DLString lower(text);
  lower.MakeLower();
  return lower;
}

DLString WithTrailingSeparator(const DLString& folder) {
  DLString out(folder);
  const char16_t last = out.GetAt(out.GetLength() - 1);
  if (out.GetLength() > 0 && last != u'/' && last != u'\\') out += u"/";
  return out;
}

bool CopyToCapacity(const DLString& text, char16_t* buffer, int capacity) {
  if (!buffer || capacity < 1) return false;
  buffer[0] = u'\0';
  if (text.GetLength() >= capacity) return false;
  std::copy_n(text.GetData(), text.GetLength() + 1, buffer);
  return true;
}

bool AskFolder(IGeneratorReport_Callback* callback, FolderQuery query, DLString& folder) {
  folder.Empty();
  if (!callback) return false;
  char16_t buffer[kReportFolderCapacity] = {};
  if (!(callback->*query)(buffer, kReportFolderCapacity)) return false;
  buffer[kReportFolderCapacity - 1] = u'\0';
  folder = WithTrailingSeparator(DLString(buffer));
  return folder.GetLength() > 0;
}

}  // namespace OXU
