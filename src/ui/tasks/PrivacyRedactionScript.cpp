/*
 * Writes a redaction script for the chosen kinds of personal data: the colour, then a search for
 * each kind with its exceptions right behind it, and the name searches last. ScriptWriter creates
 * the entities in the caller's script and remembers the names it has written, so a listed name
 * that repeats the typed one adds no second search. Typed parts may hold alternatives and listed
 * parts are literal, so each goes through its own preparation before NameSearchText joins them.
 */
#include "ui/tasks/PrivacyRedactionScript.h"

#include <string>
#include <vector>

#include "markup/tools/RedactionScriptEntities.h"

namespace OXU {

namespace {

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// One part as the name search reads it: a word, or words in double quotes.
std::u16string QuotedWhenSpaced(const std::u16string& word) {
  return word.find(u' ') != std::u16string::npos ? u"\"" + word + u"\"" : word;
}

std::u16string TrimmedSpaces(const std::u16string& text) {
  const size_t first = text.find_first_not_of(u" \t");
  if (first == std::u16string::npos) return {};
  // The last position cannot be missing here, since a character other than a blank or tab was
  // found. For "  Ann " the positions are 2 and 4, which gives a length of 3.
  return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

// A typed part: each alternative of "Jon|John" followed by a blank, quoted when it holds one,
// the whole trimmed. Reading stops at an empty alternative.
std::u16string TypedPart(const DLString& part) {
  const std::u16string text = Text(part);
  std::u16string out;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t bar = text.find(u'|', start);
    // Without a further bar the rest of the text is the alternative. "Jon|Mary Ann" becomes Jon
    // "Mary Ann", the quotes keeping the two words together. After a trailing bar `start` equals
    // the size, which substr accepts and answers with an empty text.
    const std::u16string alternative = text.substr(start, bar == std::u16string::npos ? std::u16string::npos : bar - start);
    if (alternative.empty()) break;
    out += QuotedWhenSpaced(alternative) + u" ";
    if (bar == std::u16string::npos) break;
    start = bar + 1;
  }
  return TrimmedSpaces(out);
}

// A listed part is one literal text: "|" is no alternative, and the commas and double quotes
// that the name search reads as its own syntax cannot be part of it.
std::u16string ListedPart(const DLString& part) {
  std::u16string text = Text(part);
  // Replacing comes before trimming, so a quote or comma at either end disappears altogether,
  // while one inside leaves a blank and makes the part quoted.
  for (char16_t& c : text)
    if (c == u',' || c == u'"') c = u' ';
  return QuotedWhenSpaced(TrimmedSpaces(text));
}

DLString NameSearchText(const std::u16string& prefix, const std::u16string& first, const std::u16string& middle,
                        const std::u16string& last, const std::u16string& suffix) {
  // An empty result tells ScriptWriter::Name to write no search.
  if (prefix.empty() && first.empty() && middle.empty() && last.empty() && suffix.empty()) return DLString();
  std::u16string text = u"name:a:";
  // The prefix field ends in a comma. With a suffix but no prefix the comma is still written to
  // hold the empty field's place: John Smith with Jr gives "name:a:,John Smith,Jr".
  if (!prefix.empty()) text += prefix + u",";
  else if (!suffix.empty()) text += u",";
  if (!first.empty()) text += first + u" ";
  if (!middle.empty()) text += middle + u" ";
  text += last;
  if (!suffix.empty()) text += u"," + suffix;
  return DLString(text.c_str());
}

// Holds references to the script and the reason, so both must outlive it. One writer has to serve
// the whole script, because the names already used are kept in it.
class ScriptWriter {
 public:
  ScriptWriter(CRedactionScriptBuilder& script, const DLString& reason) : script_(script), reason_(reason) {}

  void Colour(uint32_t colour) {
    auto* entity = static_cast<CRedactionColor*>(script_.CreateEntity(kRedactionColorType));
    // A COLORREF has red in its lowest byte, so 0x0000FF is pure red and 0xFF0000 pure blue.
    entity->red = static_cast<uint8_t>(colour & 0xFF);
    entity->green = static_cast<uint8_t>((colour >> 8) & 0xFF);
    entity->blue = static_cast<uint8_t>((colour >> 16) & 0xFF);
  }
  void Search(const DLString& term) {
    auto* command = static_cast<CRedactionCommand*>(script_.CreateEntity(kRedactionCommandType));
    command->AddTerm(term, false, false, false);
    command->SetComment(reason_);
  }
  void Macro(const char16_t* name, const DLString& literal) {
    auto* macro = static_cast<CMacroDefinition*>(script_.CreateEntity(kMacroDefinitionType));
    macro->SetName(name);
    // Quoting keeps a backslash in a listed number or address from being read as pattern syntax.
    macro->SetDefinition(PatternLiteral(literal));
    macro->subExpression = 0;
    macro->simpleOnly = false;
  }
  void UnRedaction(const char16_t* term) {
    static_cast<CUnRedactionCommand*>(script_.CreateEntity(kUnRedactionCommandType))->AddTerm(term, true);
  }
  // One search per name: a name met again (letter case ignored) adds nothing.
  void Name(const DLString& searchText, const std::vector<DLString>& parts) {
    if (searchText.GetLength() == 0) return;
    // The key is made of the parts as given, not of the search text. The "<|>" after each part
    // keeps a first name "Ann" apart from a middle name "Ann", which would otherwise give the same
    // key.
    DLString key;
    for (const DLString& part : parts) {
      key += part;
      key += u"<|>";
    }
    key += reason_;
    for (const DLString& used : names_)
      if (used.GetLength() == key.GetLength() && used.EqualsNoCase(key)) return;
    names_.push_back(key);
    Search(searchText);
  }

 private:
  CRedactionScriptBuilder& script_;
  const DLString& reason_;
  std::vector<DLString> names_;
};

}  // namespace

DLString PatternLiteral(const DLString& text) {
  std::u16string out;
  for (char16_t c : Text(text)) {
    // A single backslash grows to the four characters \'\' and everything else is copied
    // unchanged.
    if (c == u'\\') out += u"\\'\\'";
    else out += c;
  }
  return DLString(out.data(), static_cast<int>(out.size()));
}

DLString TypedNameSearchText(const DLString& prefix, const DLString& first, const DLString& middle,
                             const DLString& last, const DLString& suffix) {
  return NameSearchText(TypedPart(prefix), TypedPart(first), TypedPart(middle), TypedPart(last), TypedPart(suffix));
}

void BuildPrivacyRedactionScript(const PrivacyRedactionSettings& choices, uint32_t colour, const DLString& reason,
                                 CRedactionScriptBuilder& script) {
  ScriptWriter writer(script, reason);
  writer.Colour(colour);
  if (choices.ssn) writer.Search(choices.revealLastFour ? u"\\[ssn_reveal4]" : u"\\[ssn]");
  if (choices.phone) {
    writer.Search(u"\\[usphone]");
    if (choices.usePhoneExceptions) {
      for (const RedactionListUSPhoneNumberItem& number : choices.phoneExceptions.Items()) {
        // The same three macro names are defined again for each number, so the un-redaction that
        // uses them has to follow before the next number replaces them.
        writer.Macro(u"sp_usphone_areacode", number.areaCode);
        writer.Macro(u"sp_usphone_front", number.exchange);
        writer.Macro(u"sp_usphone_back", number.lineNumber);
        writer.UnRedaction(u"\\[specific_usphone]");
      }
    }
  }
  if (choices.email) {
    writer.Search(u"\\[email]");
    if (choices.useEmailExceptions) {
      for (const RedactionListEmailItem& email : choices.emailExceptions.Items()) {
        const int at = email.address.Find(u"@");
        // An entry without "@" cannot be split into the two macros and is passed over.
        if (at < 0) continue;
        writer.Macro(u"sp_email_front", email.address.Left(at));
        // Takes what follows the "@": in a text of 11 characters with the "@" at 3, this is the 7
        // characters from 4 on.
        writer.Macro(u"sp_email_back", email.address.Mid(at + 1, email.address.GetLength() - at - 1));
        writer.UnRedaction(u"\\[specific_email]");
      }
    }
  }
  if (choices.dateOfBirth) writer.Search(u"\\[dob]");
  if (!choices.name) return;
  // The typed name goes first and its raw parts, bars included, form its key, so a listed name is
  // dropped only when all five parts match.
  writer.Name(TypedNameSearchText(choices.prefix, choices.first, choices.middle, choices.last, choices.suffix),
              {choices.prefix, choices.first, choices.middle, choices.last, choices.suffix});
  // The list is reached only when names were chosen at all, because of the earlier return.
  if (!choices.useNamesList) return;
  for (const RedactionListNameItem& name : choices.names.Items())
    writer.Name(NameSearchText(ListedPart(name.prefix), ListedPart(name.first), ListedPart(name.middle),
                               ListedPart(name.last), ListedPart(name.suffix)),
                {name.prefix, name.first, name.middle, name.last, name.suffix});
}

}  // namespace OXU
