#include "displaylist/document/SearchPattern.h"

#include <stdexcept>
#include <vector>

#include "displaylist/document/RegexMatchStarts.h"

namespace OXU {

namespace {

// Just after the set whose [ is text[at], or npos when no ] closes it. A named class, an
// equivalence class or a collating element ([:alpha:], [=e=], [.ch.]) holds its own ]; one that
// does not close is read as plain characters, as the engine may read it.
size_t SetEnd(std::u16string_view text, size_t at) {
  size_t i = at + 1;
  if (i < text.size() && text[i] == u'^') ++i;
  if (i < text.size() && text[i] == u']') ++i;  // a leading ] is a member
  while (i < text.size()) {
    const char16_t c = text[i];
    if (c == u']') return i + 1;
    if (c == u'\\') {
      i += 2;
      continue;
    }
    const char16_t kind = i + 1 < text.size() ? text[i + 1] : 0;
    if (c == u'[' && (kind == u':' || kind == u'=' || kind == u'.')) {
      const char16_t closing[] = {kind, u']'};
      const size_t close = text.find(std::u16string_view(closing, 2), i + 2);
      if (close != std::u16string_view::npos) {
        i = close + 2;
        continue;
      }
    }
    ++i;
  }
  return std::u16string_view::npos;
}

}  // namespace

std::string SearchPatternFault(std::u16string_view expression) {
  if (expression.size() > kLongestSearchPattern)
    return "the expression is longer than " + std::to_string(kLongestSearchPattern) + " characters";
  int depth = 0;
  for (size_t i = 0; i < expression.size();) {
    const char16_t c = expression[i];
    if (c == u'\\') {
      if (i + 1 < expression.size() && expression[i + 1] == u'Q') {
        // Quoted text runs to \E or to the end.
        const size_t end = expression.find(u"\\E", i + 2);
        i = end == std::u16string_view::npos ? expression.size() : end + 2;
      } else {
        i += 2;
      }
      continue;
    }
    if (c == u'[') {
      i = SetEnd(expression, i);
      if (i == std::u16string_view::npos) return "a character set [ is not closed by ]";
      continue;
    }
    if (c == u'(' && ++depth > kDeepestSearchGroups)
      return "groups are nested deeper than " + std::to_string(kDeepestSearchGroups);
    if (c == u')' && depth > 0) --depth;
    ++i;
  }
  return {};
}

boost::u32regex CompileSearchPattern(std::u16string_view expression, bool matchCase) {
  const std::string fault = SearchPatternFault(expression);
  if (!fault.empty()) throw std::runtime_error(fault);
  const UChar* text = reinterpret_cast<const UChar*>(expression.data());
  const UChar* end = text + expression.size();
  using CodePoints = boost::u16_to_u32_iterator<const UChar*, UChar32>;
  std::vector<UChar32> points(CodePoints(text, text, end), CodePoints(end, text, end));
  points.push_back(0);
  const UChar32* first = points.data();  // read where it lies, not copied
  return boost::make_u32regex(first, first + points.size() - 1, SearchSyntax(matchCase));
}

}  // namespace OXU
