// Search expressions are checked before the engine sees them: what it must not be given is
// refused with the reason, everything else is the engine's to accept or refuse with its own error.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "displaylist/document/RegexMatchStarts.h"
#include "displaylist/document/SearchPattern.h"
#include "displaylist/document/ZODTextSearchDocument.h"

namespace OXU {
namespace {

std::string CompileError(const std::u16string& expression) {
  try {
    CompileSearchPattern(expression, true);
    return {};
  } catch (const std::runtime_error& failure) {
    return failure.what();
  }
}

TEST(SearchPatternTest, RefusesWhatTheEngineMustNotBeGiven) {
  const std::u16string deep = std::u16string(kDeepestSearchGroups + 1, u'(') + u"a" +
                              std::u16string(kDeepestSearchGroups + 1, u')');
  const struct {
    std::u16string expression;
    std::string fault;  // empty: handed to the engine
  } cases[] = {
      {u"[a-", "a character set [ is not closed by ]"},
      {u"x[^]", "a character set [ is not closed by ]"},
      {u"[[:alpha:]", "a character set [ is not closed by ]"},
      {u"[a\\]", "a character set [ is not closed by ]"},
      {std::u16string(kLongestSearchPattern + 1, u'a'), "the expression is longer than 10000 characters"},
      {deep, "groups are nested deeper than 100"},
      // Sets that close, brackets that are no set, and groups side by side rather than nested.
      {u"[]a]", ""},
      {u"[^]a]", ""},
      {u"[[:alpha:]]", ""},
      {u"[[:a]", ""},
      {u"\\[a", ""},
      {u"\\Q[(((\\E", ""},
      {std::u16string(kLongestSearchPattern, u'a'), ""},
      {std::u16string(kDeepestSearchGroups, u'(') + std::u16string(kDeepestSearchGroups, u')'), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.expression.begin(), c.expression.begin() + std::min<size_t>(c.expression.size(), 20)));
    EXPECT_EQ(SearchPatternFault(c.expression), c.fault);
    if (!c.fault.empty()) EXPECT_EQ(CompileError(c.expression), c.fault);
  }
  // The engine's own error for what it cannot parse; the search check hands either on.
  EXPECT_NE(CompileError(u"a{2,1}"), "");
  DLString error;
  EXPECT_FALSE(ZODTextSearchDocument::CheckExpression(u"ab[cd", true, error));
  EXPECT_EQ(std::u16string(error.GetData(), static_cast<size_t>(error.GetLength())), u"a character set [ is not closed by ]");
}

// Single atoms are tried out with the engine as well: one cut short inside a set is refused
// before it is compiled, whatever lies in memory after it.
TEST(SearchPatternTest, AtomsCutShortInsideASetAreRefused) {
  const std::u16string expression = u"[a-z]";
  for (size_t length = 1; length < expression.size(); ++length)
    EXPECT_FALSE(AsciiMatchesOf(std::u16string_view(expression.data(), length), true).has_value()) << length;
  EXPECT_EQ(AsciiMatchesOf(expression, true)->count(), 26u);
}

}  // namespace
}  // namespace OXU
