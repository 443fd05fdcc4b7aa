#include "markup/tools/LoggedQueryText.h"

#include <string>
#include <string_view>

#include "foundation/LogEvents.h"
#include "markup/tools/PhraseCompiler.h"
#include "markup/tools/SearchQuery.h"

namespace OXU {

namespace {

// The form of a literal query; null for one that describes what it seeks.
const char16_t* LiteralForm(std::u16string_view query) {
  switch (SplitQuery(query).form) {
    case SearchForm::kPhrase: return u"phrase";
    case SearchForm::kAnyOf: return u"word list";
    case SearchForm::kName: return u"name";
    case SearchForm::kMacro:
    case SearchForm::kPattern:
    case SearchForm::kRegex: return nullptr;
    case SearchForm::kUnprefixed: break;
  }
  std::u16string name;
  PlainPhrase phrase;
  if (ParseMacroReference(query, name) || !IsPlainPhrase(query, phrase)) return nullptr;
  return u"phrase";
}

}  // namespace

DLString LoggedQueryText(const DLString& query) {
  const std::u16string_view text(query.GetData(), static_cast<size_t>(query.GetLength()));
  const char16_t* form = LiteralForm(text);
  if (form == nullptr || CScriptRecordingSession_LogEvent::IsRecording()) return query;
  DLString logged;
  logged.Format(u"%s, %d characters", form, query.GetLength());
  return logged;
}

}  // namespace OXU
