/*
 * Holds the redaction reasons, search strings, phrases and script lists, and stores them in two
 * places. ReadXml and WriteXml carry the other lists and the limits and switches in an XML
 * section, while LoadIni and SaveIni carry the reasons and the last used one in an INI file.
 * LoadIni limits the list by maxReasons_, so ReadXml has to run before it, the order
 * CPersistedSettings::Load keeps. GetOption and SetOption give access to the fields as text under
 * option numbers. A blank reason is read into the list as an empty string but written as
 * kBlankReason.
 */
#include "ui/customisation/options/CRedactionOptions.h"

#include <algorithm>
#include <map>

#include "foundation/WarningList.h"
#include "foundation/XMLElement.h"
#include "platform/crt16/wide_string.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/OptionLists.h"
#include "ui/customisation/options/SettingsAccessor.h"
#include "ui/customisation/options/SettingsFile.h"

namespace OXU {

namespace {

constexpr const char16_t* kSection = u"Redactions";
constexpr const char16_t* kLastUsedKey = u"MRUReason";
// What a file marked as UTF-8 holds where its bytes are no UTF-8.
constexpr char16_t kUndecodable = u'\uFFFD';
// The reasons listed when the user's maximum sets no limit.
constexpr size_t kMaxListedReasons = 1000;

std::u16string Wide(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// Index 0 gives "Reason0"; LoadIni counts up from there and WriteReasonsFile numbers the same way.
std::u16string ReasonKey(size_t index) { return u"Reason" + Wide(DLString(static_cast<int32_t>(index))); }

// The lists of the section, one element per item.
struct ListElement {
  const char16_t* name;
  int option;
};
// Used for reading only: WriteXml spells these names itself, so a name changed here must be
// changed there.
constexpr ListElement kListElements[] = {{u"SearchString", CRedactionOptions::kSearchStrings},
                                         {u"SearchFromPhraseString", CRedactionOptions::kFromPhrases},
                                         {u"SearchToPhraseString", CRedactionOptions::kToPhrases},
                                         {u"MRUScript", CRedactionOptions::kRecentScripts},
                                         {u"ActiveScript", CRedactionOptions::kActiveScripts}};

void WriteList(CXMLElement& element, const char16_t* name, const std::vector<DLString>& items) {
  for (const DLString& item : items) element.AddChild(name, item.GetData());
}

// The name is appended directly, since CPersistedSettings keeps its folders with a trailing
// separator; an empty folder gives an empty path, not a bare file name in the current folder.
DLString FileIn(const DLString& folder) {
  if (folder.GetLength() == 0) return DLString();
  DLString path(folder);
  path += CRedactionOptions::kReasonsFileName;
  return path;
}

// Where the reasons are written: the reasons path, else the settings folder's file (never the
// module folder's).
DLString SavePathOf(const CPersistedSettings& settings) {
  return settings.GetReasonsPath().GetLength() != 0 ? settings.GetReasonsPath() : FileIn(settings.GetSettingsFolder());
}

// A list the host sets keeps no more items than its maximum; a maximum not above 0 sets none.
void KeepFirst(std::vector<DLString>& list, int32_t maximum) {
  if (maximum > 0 && list.size() > static_cast<size_t>(maximum)) list.resize(static_cast<size_t>(maximum));
}

}  // namespace

CRedactionOptions::CRedactionOptions() = default;

std::vector<DLString>* CRedactionOptions::ListOf(int option) {
  return const_cast<std::vector<DLString>*>(static_cast<const CRedactionOptions*>(this)->ListOf(option));
}

const std::vector<DLString>* CRedactionOptions::ListOf(int option) const {
  switch (option) {
    case kReasons: return &reasons_;
    case kSearchStrings: return &searchStrings_;
    case kRecentScripts: return &recentScripts_;
    case kActiveScripts: return &activeScripts_;
    case kFromPhrases: return &fromPhrases_;
    case kToPhrases: return &toPhrases_;
    // Null tells GetOption and SetOption that the number is no list, be it a single value or
    // unknown.
    default: return nullptr;
  }
}

void CRedactionOptions::SortReasons() {
  // Stable, so reasons that differ only in case, such as "legal" and "Legal", keep the order they
  // had.
  std::stable_sort(reasons_.begin(), reasons_.end(), [](const DLString& a, const DLString& b) {
    return crt16::CompareIgnoringCase(Wide(a), Wide(b)) < 0;
  });
}

DLString CRedactionOptions::GetOption(int option) const {
  if (const std::vector<DLString>* list = ListOf(option)) return OptionLists::Join(*list);
  switch (option) {
    case kScriptFolder: return scriptFolder_;
    case kMaxReasons: return DLString(maxReasons_);
    case kMaxSearchStrings: return DLString(maxSearchStrings_);
    case kLastUsedReason: return lastUsedReason_;
    case kSortReasons: return DLString(sortReasons_);
    case kAllowUserReasons: return DLString(allowUserReasons_);
    default: return DLString();
  }
}

void CRedactionOptions::SetOption(int option, const DLString& text) {
  switch (option) {
    case kScriptFolder: scriptFolder_ = text; return;
    case kMaxReasons: maxReasons_ = text.ToInt(); return;
    case kMaxSearchStrings: maxSearchStrings_ = text.ToInt(); return;
    case kAllowUserReasons: allowUserReasons_ = text.ToBool(); return;
    case kLastUsedReason: lastUsedReason_ = text; return;
    case kSortReasons:
      sortReasons_ = text.ToBool();
      if (sortReasons_) SortReasons();
      return;
    case kReasons: {
      reasons_ = OptionLists::Split(text);
      // Cut before sorting, so the host's order decides what stays: with a maximum of 2, "c", "a",
      // "b" is cut to "c", "a" and then sorted to "a", "c".
      KeepFirst(reasons_, maxReasons_);
      // Sorted while the blank marker is still there, so the blank reason sorts before letters.
      if (sortReasons_) SortReasons();
      for (DLString& reason : reasons_)
        if (reason.Compare(kBlankReason) == 0) reason.Empty();
      // The last used reason has to be one of the new list; otherwise the first entry takes its
      // place, or an empty text when the list is empty.
      const bool listed = std::any_of(reasons_.begin(), reasons_.end(),
                                      [&](const DLString& reason) { return reason.Compare(lastUsedReason_.GetData()) == 0; });
      if (!listed) lastUsedReason_ = reasons_.empty() ? DLString() : reasons_.front();
      return;
    }
    case kSearchStrings:
    case kFromPhrases:
    case kToPhrases:
      *ListOf(option) = OptionLists::Split(text);
      KeepFirst(*ListOf(option), maxSearchStrings_);
      return;
    default:
      // Here come the two script lists, which are not cut to a maximum, and unknown numbers, which
      // change nothing.
      if (std::vector<DLString>* list = ListOf(option)) *list = OptionLists::Split(text);
      return;
  }
}

void CRedactionOptions::AddReason(const DLString& reason, bool makeLastUsed) {
  if (makeLastUsed) lastUsedReason_ = reason;
  OptionLists::AddRecent(reasons_, reason, maxReasons_);
  // Sorting again puts the added reason in its alphabetical place, so the list order no longer
  // tells which was used last; lastUsedReason_ keeps that apart.
  if (sortReasons_) SortReasons();
}

void CRedactionOptions::AddSearchString(const DLString& text) { OptionLists::AddRecent(searchStrings_, text, maxSearchStrings_); }
void CRedactionOptions::AddFromPhrase(const DLString& text) { OptionLists::AddRecent(fromPhrases_, text, maxSearchStrings_); }
void CRedactionOptions::AddToPhrase(const DLString& text) { OptionLists::AddRecent(toPhrases_, text, maxSearchStrings_); }
void CRedactionOptions::AddRecentScript(const DLString& path) { OptionLists::AddRecent(recentScripts_, path); }

// Single values that the section lacks keep their current state, whereas the lists are emptied
// first, so a list without elements comes back empty. The reasons are not among them; they come
// from LoadIni.
void CRedactionOptions::ReadXml(const CXMLElement& element) {
  if (const CXMLElement* child = element.FindChild(u"ScriptFolder")) scriptFolder_ = child->GetWrittenValue();
  if (const CXMLElement* child = element.FindChild(u"MaxReasons")) maxReasons_ = child->GetValue().ToInt();
  if (const CXMLElement* child = element.FindChild(u"AllowUserReasons")) allowUserReasons_ = child->GetValue().ToBool();
  if (const CXMLElement* child = element.FindChild(u"MaxSearchStrings")) maxSearchStrings_ = child->GetValue().ToInt();
  for (const ListElement& list : kListElements) {
    std::vector<DLString>& items = *ListOf(list.option);
    items.clear();
    for (int i = 0; i < element.GetChildCount(); ++i) {
      const CXMLElement* child = element.GetChild(i);
      if (child != nullptr && child->GetKind() == XMLNodeElement && child->GetName().EqualsNoCase(list.name))
        items.push_back(child->GetWrittenValue());
    }
  }
  if (const CXMLElement* child = element.FindChild(u"SortReasons")) {
    sortReasons_ = child->GetValue().ToBool();
    if (sortReasons_) SortReasons();
  }
}

// Adds rather than replaces, so the element must not hold these children yet: a second call on it
// would double each list.
void CRedactionOptions::WriteXml(CXMLElement& element) const {
  element.AddChild(u"ScriptFolder", scriptFolder_.GetData());
  element.AddChild(u"MaxReasons", DLString(maxReasons_).GetData());
  element.AddChild(u"AllowUserReasons", DLString(allowUserReasons_).GetData());
  element.AddChild(u"MaxSearchStrings", DLString(maxSearchStrings_).GetData());
  WriteList(element, u"SearchString", searchStrings_);
  WriteList(element, u"SearchFromPhraseString", fromPhrases_);
  WriteList(element, u"SearchToPhraseString", toPhrases_);
  WriteList(element, u"MRUScript", recentScripts_);
  element.AddChild(u"SortReasons", DLString(sortReasons_).GetData());
  WriteList(element, u"ActiveScript", activeScripts_);
}

// Changes memory only; the reasons file keeps its entries until the next SaveIni.
void CRedactionOptions::SetDefaults() {
  allowUserReasons_ = true;
  maxReasons_ = 40;
  maxSearchStrings_ = 40;
  reasons_.clear();
  searchStrings_.clear();
  sortReasons_ = true;
  includeEndText_ = true;
}

void CRedactionOptions::LoadIni(const CPersistedSettings& settings) {
  // Emptied before reading, so a file that cannot be read leaves no reasons from an earlier load.
  reasons_.clear();
  lastUsedReason_.Empty();
  DLString path = settings.GetReasonsPath();
  std::string bytes;
  SettingsFile::ReadResult result = SettingsFile::ReadResult::kMissing;
  // A path given in the settings stands alone, with no fallback. Otherwise the settings folder's
  // file is tried, and the module folder's only when the first is missing: any other failure does
  // not bring the module folder's list in. path follows the choice, so the warnings below name the
  // file that was read.
  if (path.GetLength() != 0) {
    result = SettingsFile::Read(path, bytes);
  } else {
    path = FileIn(settings.GetSettingsFolder());
    result = SettingsFile::Read(path, bytes);
    if (result == SettingsFile::ReadResult::kMissing) {
      path = FileIn(settings.GetModuleFolder());
      result = SettingsFile::Read(path, bytes);
    }
  }
  if (result != SettingsFile::ReadResult::kRead) return;

  // The first entry of each key counts, as the profile functions find it.
  std::map<std::u16string, std::u16string, crt16::NoCaseLess> values;
  IniDocument document = IniDocument::Parse(bytes);
  // Only a file that says it is UTF-8 can hold bytes that are not: they read as U+FFFD.
  const bool mayHoldUndecodable = document.GetEncoding() == IniDocument::Encoding::kUtf8WithMark;
  const auto undecodable = [&](const DLString& text) {
    return mayHoldUndecodable && Wide(text).find(kUndecodable) != std::u16string::npos;
  };
  // emplace does not overwrite, so with "Reason0=A" followed by "reason0=B" the value A stays.
  for (auto& [key, value] : document.GetSection(kSection)) values.emplace(key, std::move(value));
  const auto valueOf = [&](const std::u16string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return DLString();
    const size_t length = std::min<size_t>(found->second.size(), SettingsAccessor::kMaxValueLength);
    return DLString(found->second.data(), static_cast<int>(length));
  };
  // The list the prompts offer stays as long as the user's maximum allows (a file of ours never
  // holds more); what a damaged or foreign file adds beyond that, or could not decode, is left
  // out and the user hears of it once.
  const size_t bound = maxReasons_ > 0 ? static_cast<size_t>(maxReasons_) : kMaxListedReasons;
  size_t undecoded = 0;
  bool cut = false;
  // The numbering must run without gaps, since the first missing or empty key ends the list: with
  // Reason0, Reason1 and Reason3 the loop stops at index 2 and Reason3 is not listed.
  for (size_t index = 0;; ++index) {
    DLString reason = valueOf(ReasonKey(index));
    if (reason.GetLength() == 0) break;
    // Tested only once a further entry is found: with a maximum of 40, a file of exactly 40
    // decodable reasons ends without a warning, and a 41st sets cut. Undecodable entries skipped
    // earlier do not fill a place.
    if (reasons_.size() == bound) {
      cut = true;
      break;
    }
    if (undecodable(reason)) {
      ++undecoded;
      continue;
    }
    if (reason.Compare(kBlankReason) == 0) reason.Empty();
    reasons_.push_back(std::move(reason));
  }
  lastUsedReason_ = valueOf(kLastUsedKey);
  if (undecodable(lastUsedReason_)) lastUsedReason_.Empty();
  if (!cut && undecoded == 0) return;
  DLString message;
  // One message at most: when both happened, the cut is the one told.
  if (cut) {
    message.Format(u"The reasons file \"%s\" holds more than %d reasons; the first %d are listed.", path.GetData(),
                   static_cast<int>(bound), static_cast<int>(bound));
  } else {
    message.Format(u"The reasons file \"%s\" holds %d reasons whose text is not UTF-8; they are not listed.",
                   path.GetData(), static_cast<int>(undecoded));
  }
  GetWarningList().AddWarning(SettingsFile::kWarningUnreadableSettings, message);
}

bool CRedactionOptions::WriteReasonsFile(const CPersistedSettings& settings) {
  const DLString path = SavePathOf(settings);
  if (path.GetLength() == 0) return false;
  // An empty value would end the list at the next LoadIni, so blank reasons are written as the
  // marker.
  for (DLString& reason : reasons_)
    if (reason.GetLength() == 0) reason = kBlankReason;
  IniDocument::Entries entries;
  entries.reserve(reasons_.size() + 1);
  for (size_t index = 0; index < reasons_.size(); ++index) entries.emplace_back(ReasonKey(index), Wide(reasons_[index]));
  entries.emplace_back(kLastUsedKey, Wide(lastUsedReason_));
  SettingsAccessor file(path.GetData());
  // The whole section is handed over, not single keys: after a list shrinks from 5 to 3, a
  // leftover Reason3 and Reason4 would be read as part of it.
  return file.Update([&](IniDocument& document) { document.ReplaceSection(kSection, entries); });
}

void CRedactionOptions::SaveIni(const CPersistedSettings& settings) {
  // Without a settings folder there is nowhere to save; choosing the folder said why.
  if (SavePathOf(settings).GetLength() == 0 || WriteReasonsFile(settings)) return;
  DLString message;
  message.Format(u"The redaction reasons could not be written to \"%s\".", SavePathOf(settings).GetData());
  GetWarningList().AddWarning(SettingsFile::kWarningUnreadableSettings, message);
}

}  // namespace OXU
