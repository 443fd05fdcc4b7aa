// The list of redaction scripts the script manager offers: the redaction options' recent
// scripts, kept in the settings file, and filled from the scripts folder while it is empty.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "control/services/CControlParameters.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "platform/crt16/wide_string.h"
#include "platform/kernel/files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kRecentScripts = 5;  // the redaction options' MRUScript list
constexpr char16_t kListSeparator[] = u"<|>";

std::vector<DLString> SplitList(const DLString& text) {
  std::vector<DLString> items;
  const std::u16string_view view(text.GetData(), static_cast<size_t>(text.GetLength()));
  if (view.empty()) return items;
  size_t start = 0;
  for (;;) {
    const size_t end = view.find(kListSeparator, start);
    const std::u16string_view item = view.substr(start, end == std::u16string_view::npos ? end : end - start);
    items.emplace_back(item.data(), static_cast<int>(item.size()));
    if (end == std::u16string_view::npos) return items;
    start = end + 3;
  }
}

DLString JoinList(const std::vector<DLString>& items) {
  DLString text;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += kListSeparator;
    text += items[i];
  }
  return text;
}

// A recent-value list: an equal entry (in any letter case) moves to the front, a new one is
// added there.
void MoveToFront(std::vector<DLString>& list, const DLString& item) {
  auto same = std::find_if(list.begin(), list.end(), [&](const DLString& entry) { return entry.EqualsNoCase(item); });
  if (same != list.end()) list.erase(same);
  list.insert(list.begin(), item);
}

// The script files of a folder by name, ascending, ignoring case.
std::vector<DLString> ScanScripts(const DLString& folder) {
  const FileExtensionFilter scripts(u".xrs");
  std::vector<DLString> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(kernel::NativePath(folder.GetData()), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code kindError;
    FoundFileEntry entry;
    entry.attributes = it->is_directory(kindError) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
    const std::u16string name = kernel::FromUtf8(it->path().filename().string());
    entry.fileName = DLString(name.data(), static_cast<int>(name.size()));
    if (scripts.Accept(entry)) names.push_back(entry.fileName);
  }
  std::sort(names.begin(), names.end(),
            [](const DLString& a, const DLString& b) { return _wcsicmp(a.GetData(), b.GetData()) < 0; });
  return names;
}

}  // namespace

void ZODFileIO::GetRedactionScriptList(std::vector<DLString>& scripts) {
  scripts.clear();
  CControlParameters* parameters = owner_ != nullptr ? owner_->GetParameters() : nullptr;
  if (parameters == nullptr) return;
  CRedactionOptions& options = parameters->GetRedactionOptions();
  std::vector<DLString> recent = SplitList(options.GetOption(kRecentScripts));
  // Kept with a trailing "\"; the paths made here use "/".
  DLString folder = parameters->GetValue(DLString(u"redactionscriptsdirectory")).text;
  folder.Replace(u'\\', u'/');
  if (folder.GetLength() != 0 && recent.empty()) {
    for (const DLString& name : ScanScripts(folder)) {
      DLString path = folder;
      path += name;
      MoveToFront(recent, path);
    }
    options.SetOption(kRecentScripts, JoinList(recent));
  }
  scripts = std::move(recent);
}

void ZODFileIO::StoreRedactionScriptList(const std::vector<DLString>& scripts) {
  CControlParameters* parameters = owner_ != nullptr ? owner_->GetParameters() : nullptr;
  if (parameters != nullptr) parameters->GetRedactionOptions().SetOption(kRecentScripts, JoinList(scripts));
}

}  // namespace OXU
