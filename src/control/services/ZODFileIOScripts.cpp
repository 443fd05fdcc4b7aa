// The list of redaction scripts the script manager offers: the redaction options' recent
// scripts, kept in the settings file, and filled from the scripts folder while it is empty.
#include <memory>

#include "control/services/CControlParameters.h"
#include "control/services/ControlStringIds.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/FileEntryEnumerator.h"
#include "ui/customisation/options/OptionLists.h"

namespace OXU {

namespace {

// The most scripts a folder seeds the list with. Each one seeded costs a search of those before
// it, a row of the script manager and a share of the stored list, so a folder of thousands
// (a download folder chosen by mistake) would stall the manager each time it opens.
constexpr size_t kMostSeededScripts = 1000;

// The paths of a folder's script files, by name without regard to case, at most
// kMostSeededScripts of them; `more` tells whether the folder holds others.
std::vector<DLString> ScanScripts(const DLString& folder, bool& more) {
  FileEntryEnumerator scripts;
  scripts.AddFilter(std::make_unique<FileExtensionFilter>(u".xrs"));
  std::vector<DLString> paths;
  more = false;
  if (!scripts.Open(folder, u"*")) return paths;
  for (; scripts.Current() != nullptr; scripts.MoveNext()) {
    if (paths.size() == kMostSeededScripts) {
      more = true;
      break;
    }
    DLString path(scripts.GetFolder());
    path += scripts.CurrentName();
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

void ZODFileIO::TellTooManyScripts(const DLString& folder) {
  DLString message = folder;
  message += u"\r\n";
  message += LoadResourceString(*owner_, ControlString::kTooManyScripts);
  MessageBoxW(owner_->GetControlWindow(), message.GetData(), nullptr, MB_OK | MB_ICONWARNING);
}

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
    bool more = false;
    for (const DLString& path : ScanScripts(folder, more)) OptionLists::AddRecent(recent, path);
    options.SetOption(CRedactionOptions::kRecentScripts, OptionLists::Join(recent));
    // Said once, when the list is seeded: the seeded list is kept, so the folder is not read again.
    if (more) TellTooManyScripts(folder);
  }
  scripts = std::move(recent);
}

void ZODFileIO::StoreRedactionScriptList(const std::vector<DLString>& scripts) {
  CControlParameters* parameters = owner_ != nullptr ? owner_->GetParameters() : nullptr;
  if (parameters != nullptr) parameters->GetRedactionOptions().SetOption(CRedactionOptions::kRecentScripts, OptionLists::Join(scripts));
}

}  // namespace OXU
