/*
 * Runs banner token expansion against a stamp's token list, either to gather the tokens a text
 * uses or to put their values in. Each static entry point builds a short-lived parser that borrows
 * the caller's list, and the expander calls it back through ResolveBannerToken for each token.
 * Collected entries carry no value, so values have to be filled in before ExpandText can show
 * them.
 */
#include "markup/model/CTokenParser.h"

#include "render/BannerTokenExpander.h"

namespace OXU {

namespace {

bool SameText(const DLString& a, const char16_t* b) {
  const DLString other(b != nullptr ? b : u"");
  return a.GetLength() == other.GetLength() && a.EqualsNoCase(other);
}

}  // namespace

const StampToken* CTokenParser::Find(const std::vector<StampToken>& tokens, const char16_t* name,
                                     const char16_t* argument, int number) {
  for (const StampToken& entry : tokens) {
    if (entry.number == number && SameText(entry.name, name) && SameText(entry.parameter, argument)) return &entry;
  }
  return nullptr;
}

void CTokenParser::AddUnique(std::vector<StampToken>& tokens, const StampToken& entry) {
  if (entry.name.GetLength() == 0) return;
  // The entry already listed stays as it is, value included, so collecting another text into a
  // filled list loses nothing.
  if (Find(tokens, entry.name.GetData(), entry.parameter.GetData(), entry.number) != nullptr) return;
  tokens.push_back(entry);
}

void CTokenParser::ResolveBannerToken(const char16_t* token, const char16_t* parameter, int number,
                                      char16_t* buffer, int capacity) {
  if (tokens_ == nullptr) return;
  if (mode_ == kCollect) {
    StampToken entry;
    entry.name = DLString(token != nullptr ? token : u"");
    entry.parameter = DLString(parameter != nullptr ? parameter : u"");
    entry.number = number;
    AddUnique(*tokens_, entry);
    return;
  }
  // A value longer than the buffer is cut to it.
  if (const StampToken* found = Find(*tokens_, token, parameter, number)) CopyTruncated(found->value, buffer, capacity);
}

void CTokenParser::CollectTokens(std::vector<StampToken>& tokens, const DLString& text) {
  CTokenParser parser(kCollect, &tokens);
  // The expanded text is dropped; the entries added during the callbacks are the result.
  ExpandBannerTokens(text, &parser);
}

DLString CTokenParser::ExpandText(std::vector<StampToken>& tokens, const DLString& text) {
  CTokenParser parser(kExpand, &tokens);
  return ExpandBannerTokens(text, &parser);
}

}  // namespace OXU
