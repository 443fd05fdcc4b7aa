// The list of redaction scripts the script manager offers: the redaction options' recent
// scripts, kept in the settings file, and filled from the scripts folder while it is empty.
#include <memory>

#include "control/services/CControlParameters.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "ui/customisation/options/FileEntryEnumerator.h"
#include "ui/customisation/options/OptionLists.h"

namespace OXU {

namespace {

// The paths of a folder's script files, by name without regard to case.
std::vector<DLString> ScanScripts(const DLString& folder) {
  FileEntryEnumerator scripts;
  scripts.AddFilter(std::make_unique<FileExtensionFilter>(u".xrs"));
  std::vector<DLString> paths;
  if (!scripts.Open(folder, u"*")) return paths;
  for (; scripts.Current() != nullptr; scripts.MoveNext()) {
    DLString path(scripts.GetFolder());
    path += scripts.CurrentName();
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

void ZODFileIO::GetRedactionScriptList(std::vector<DLString>& scripts) {
  scripts.clear();
  CControlParameters* parameters = owner_ != nullptr ? owner_->GetParameters() : nullptr;
  if (parameters == nullptr) return;
  CRedactionOptions& options = parameters->GetRedactionOptions();
  std::vector<DLString> recent = options.GetRecentScripts();
  // Kept with a trailing "\"; the paths made here use "/".
  DLString folder = parameters->GetValue(DLString(u"redactionscriptsdirectory")).text;
  folder.Replace(u'\\', u'/');
  if (folder.GetLength() != 0 && recent.empty()) {
    for (const DLString& path : ScanScripts(folder)) OptionLists::AddRecent(recent, path);
    options.SetOption(CRedactionOptions::kRecentScripts, OptionLists::Join(recent));
  }
  scripts = std::move(recent);
}

void ZODFileIO::StoreRedactionScriptList(const std::vector<DLString>& scripts) {
  CControlParameters* parameters = owner_ != nullptr ? owner_->GetParameters() : nullptr;
  if (parameters != nullptr) parameters->GetRedactionOptions().SetOption(CRedactionOptions::kRecentScripts, OptionLists::Join(scripts));
}

}  // namespace OXU
