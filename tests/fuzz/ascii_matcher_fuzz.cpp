// The search automaton against the engine: the first byte picks match case, the bytes up to the
// next NUL (each widened to a UTF-16 unit) are the expression, the rest the text. Where the
// automaton takes the expression, every anchored try it decides must end where the engine's
// ends; a difference aborts. Both stay short: the engine backtracks, and some expressions cost it
// the text's length to a high power before it gives up.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <boost/regex/icu.hpp>

#include "displaylist/document/AsciiMatcher.h"
#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/SearchPattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 48) return 0;
  const bool matchCase = (data[0] & 1) != 0;
  std::u16string expression;
  size_t at = 1;
  for (; at < size && data[at] != 0; ++at) expression += static_cast<char16_t>(data[at]);
  if (expression.size() > 20) return 0;
  std::u16string text;
  for (++at; at < size; ++at) text += static_cast<char16_t>(data[at]);
  // A repeated group is where backtracking grows with the power of the text's length.
  const bool repeatedGroup = expression.find(u")*") != std::u16string::npos ||
                             expression.find(u")+") != std::u16string::npos ||
                             expression.find(u"){") != std::u16string::npos;
  if (text.size() > (repeatedGroup ? 8u : 24u)) return 0;
  const std::optional<OXU::AsciiMatcher> matcher = OXU::AsciiMatcher::Compile(expression, matchCase);
  if (!matcher) return 0;
  boost::u32regex compiled;
  try {
    compiled = OXU::CompileSearchPattern(expression, matchCase);
  } catch (const std::exception&) {
    return 0;  // searches run only expressions the engine compiles
  }
  const UChar* begin = reinterpret_cast<const UChar*>(text.data());
  for (size_t start = 0; start <= text.size(); ++start) {
    const long ours = matcher->MatchAt(text.data(), start, text.size());
    if (ours == OXU::AsciiMatcher::kUndecided) continue;
    boost::match_results<const UChar*> match;
    const boost::match_flag_type flags =
        (start > 0 ? boost::match_default | boost::match_prev_avail | boost::match_not_bob : boost::match_default) |
        boost::match_continuous;
    long engine = OXU::AsciiMatcher::kNoMatch;
    try {
      if (boost::u32regex_search(begin + start, begin + text.size(), match, compiled, flags, begin))
        engine = static_cast<long>(match[0].second - begin);
    } catch (const std::runtime_error&) {
      continue;  // the engine gave up on this try
    }
    if (ours != engine) std::abort();
  }
  return 0;
}
