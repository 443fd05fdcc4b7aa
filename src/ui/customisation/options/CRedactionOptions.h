// The user's redaction preferences: the reasons and the reason used last (kept in
// "Reasons.ini"), the limits of the reason and search lists, the search strings and phrases
// typed before, the script folder, the recent and active scripts, and two switches (kept in
// the section "RedactionOptions" of the settings file). The host reaches each by its option
// index 0 to 11, lists as one text joined by "<|>".
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class CRedactionOptions : public IPersistedXMLObject, public IIniFilePersister {
 public:
  enum Option : int {
    kScriptFolder = 0,
    kMaxReasons = 1,
    kReasons = 2,
    kMaxSearchStrings = 3,
    kSearchStrings = 4,
    kRecentScripts = 5,
    kLastUsedReason = 6,
    kSortReasons = 7,
    kActiveScripts = 8,
    kFromPhrases = 9,
    kToPhrases = 10,
    kAllowUserReasons = 11,
  };
  static constexpr const char16_t* kReasonsFileName = u"Reasons.ini";
  static constexpr const char16_t* kBlankReason = u"<blank>";

  CRedactionOptions();

  DLString GetSectionName() const override { return u"RedactionOptions"; }
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  void SetDefaults() override;
  void LoadIni(const CPersistedSettings& settings) override;
  void SaveIni(const CPersistedSettings& settings) override;
  // The reasons file written; false when it could not be.
  bool WriteReasonsFile(const CPersistedSettings& settings);

  // Empty for an index outside 0 to 11; a set with one does nothing.
  DLString GetOption(int option) const;
  void SetOption(int option, const DLString& text);

  void AddReason(const DLString& reason, bool makeLastUsed);
  void AddSearchString(const DLString& text);
  void AddFromPhrase(const DLString& text);
  void AddToPhrase(const DLString& text);
  void AddRecentScript(const DLString& path);

  const std::vector<DLString>& GetReasons() const { return reasons_; }
  const DLString& GetLastUsedReason() const { return lastUsedReason_; }
  const DLString& GetScriptFolder() const { return scriptFolder_; }
  const std::vector<DLString>& GetSearchStrings() const { return searchStrings_; }
  const std::vector<DLString>& GetRecentScripts() const { return recentScripts_; }
  const std::vector<DLString>& GetActiveScripts() const { return activeScripts_; }
  const std::vector<DLString>& GetFromPhrases() const { return fromPhrases_; }
  const std::vector<DLString>& GetToPhrases() const { return toPhrases_; }
  int32_t GetMaxReasons() const { return maxReasons_; }
  int32_t GetMaxSearchStrings() const { return maxSearchStrings_; }
  bool GetSortReasons() const { return sortReasons_; }
  bool GetAllowUserReasons() const { return allowUserReasons_; }
  bool GetIncludeEndText() const { return includeEndText_; }
  // Kept as long as the options, never persisted.
  void SetIncludeEndText(bool on) { includeEndText_ = on; }

 private:
  void SortReasons();
  std::vector<DLString>* ListOf(int option);
  const std::vector<DLString>* ListOf(int option) const;

  DLString scriptFolder_;
  int32_t maxReasons_ = 40;
  std::vector<DLString> reasons_;
  int32_t maxSearchStrings_ = 40;
  std::vector<DLString> searchStrings_;
  std::vector<DLString> recentScripts_;
  DLString lastUsedReason_;
  bool sortReasons_ = true;
  std::vector<DLString> activeScripts_;
  std::vector<DLString> fromPhrases_;
  std::vector<DLString> toPhrases_;
  bool allowUserReasons_ = true;
  bool includeEndText_ = true;
};

}  // namespace OXU
