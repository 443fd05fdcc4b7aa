/*
 * Sorts each launch parameter by its name into the two document records, so that the compare
 * record sees the pair of documents the other way round. A small fixed list of names decides which
 * of the main document's values gain the prefix, and a null record is skipped.
 */
#include "integration/LaunchParameterCopy.h"

#include <array>
#include <string_view>

#include "integration/DocData.h"

namespace integration {
namespace {

// Whole names only: "id" or "source" are not among them.
bool IsDocumentIdentityName(const std::u16string& name) {
  static constexpr std::array<std::u16string_view, 12> kNames = {
      u"compositionid", u"docid",       u"docversion",       u"docsource",          u"docextension",
      u"clientretrieve", u"convertonclient", u"displayname", u"filename", u"multisourcepages",
      u"publishmultisource", u"getmultisource"};
  for (const std::u16string_view known : kNames) {
    if (name == known) return true;
  }
  return false;
}

}  // namespace

void CopyLaunchParameters(const LaunchParameterMap& params, DocData* record, DocData* compareRecord, bool hasCompare,
                          bool compareOnly) {
  for (const auto& [name, value] : params) {
    if (hasCompare && compareRecord != nullptr) {
      if (name.starts_with(u"compare")) {
        // Seven is the length of "compare": "comparedocid" arrives as "docid", while "docid" goes
        // in as "comparedocid".
        compareRecord->SetParam(name.substr(7), value);
      } else if (IsDocumentIdentityName(name)) {
        compareRecord->SetParam(u"compare" + name, value);
      } else {
        compareRecord->SetParam(name, value);
      }
    }
    if (!compareOnly && record != nullptr) record->SetParam(name, value);
  }
}

}  // namespace integration
