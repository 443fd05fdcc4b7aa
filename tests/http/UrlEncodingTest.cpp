// Percent-encoding, the query string and the relative-reference test.
#include <gtest/gtest.h>

#include "http/UrlEncoding.h"

namespace {

using http::HttpMap;

// Compares the text helpers in http with exact expected strings: percent-encoding, query building
// from an HttpMap, the relative-reference test and the UTF-8 conversions. The query string depends
// on the map's own ordering, so the map tests also fix the order in which parameters reach a URL.
TEST(UrlEncodingTest, EncodesEverythingButLettersAndDigits) {
  EXPECT_EQ(http::UrlEncode(u"A-z_0.9~"), u"A%2Dz%5F0%2E9%7E");
  EXPECT_EQ(http::UrlEncode(u" "), u"%20");
  EXPECT_EQ(http::UrlEncode(u"+"), u"%2B");
  // The character is two bytes in UTF-8, and each byte is escaped on its own.
  EXPECT_EQ(http::UrlEncode(u"\u00e9"), u"%C3%A9");
  EXPECT_EQ(http::UrlEncode(u""), u"");
  EXPECT_EQ(http::UrlEncode(u"\n"), u"%0A");
  // U+1F600 as its four UTF-8 bytes.
  EXPECT_EQ(http::UrlEncode(u"\U0001F600"), u"%F0%9F%98%80");
}

TEST(UrlEncodingTest, QueryStringFollowsMapOrderAndEndsWithAmpersand) {
  HttpMap parameters;
  http::SetEntry(parameters, u"b", u"a b");
  http::SetEntry(parameters, u"a", u"\u00e9");
  // The path already has a query, so the parameters join it with an ampersand instead of a second
  // question mark. They were set as b, a and come out as a, b.
  EXPECT_EQ(http::AppendQueryString(u"/docs/get?x=1", parameters), u"/docs/get?x=1&a=%C3%A9&b=a%20b&");
  EXPECT_EQ(http::AppendQueryString(u"/docs/get", parameters), u"/docs/get?a=%C3%A9&b=a%20b&");
  EXPECT_EQ(http::AppendQueryString(u"/docs/get", HttpMap{}), u"/docs/get");
}

TEST(UrlEncodingTest, MapKeepsTheFirstSpellingOfAName) {
  HttpMap parameters;
  http::SetEntry(parameters, u"Name", u"a");
  // Matches Name regardless of case, so the value is replaced while the key keeps its old
  // spelling.
  http::SetEntry(parameters, u"name", u"b");
  ASSERT_EQ(parameters.size(), 1u);
  EXPECT_EQ(parameters.begin()->first, u"Name");
  EXPECT_EQ(parameters.begin()->second, u"b");
  // A prefix sorts first.
  http::SetEntry(parameters, u"NAMEs", u"c");
  http::SetEntry(parameters, u"ab", u"d");
  std::u16string order;
  for (const auto& [key, value] : parameters) order += key + u",";
  // Plain code unit order would give NAMEs, Name, ab, as capitals come first there.
  EXPECT_EQ(order, u"ab,Name,NAMEs,");
}

TEST(UrlEncodingTest, RelativeReferences) {
  const struct {
    const char16_t* text;
    bool relative;
  } cases[] = {
      {u"http://host/a.pdf", false}, {u"ftp://host/a", false}, {u"file:///a", false}, {u"\\share", false},
      {u"\\\\server\\share", false}, {u"//server/a", false},   {u"C:\\a.pdf", false}, {u"docs/a.pdf", true},
      {u"/a.pdf", true},             {u"HTTP://host/a", true}, {u"ab:c", true},
  };
  // The table is pure ASCII, so narrowing each unit for the failure text loses nothing.
  for (const auto& c : cases) EXPECT_EQ(http::IsRelativeReference(c.text), c.relative) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(UrlEncodingTest, FromUtf8StopsAtTheFirstZeroByte) {
  // The explicit length carries the zero byte into the string. Built from the bare literal, it
  // would end at "ab" and the test would prove nothing.
  EXPECT_EQ(http::FromUtf8(std::string("ab\0cd", 5)), u"ab");
  EXPECT_EQ(http::FromUtf8("\xC3\xA9"), u"\u00e9");
  EXPECT_EQ(http::ToUtf8(u"\u00e9"), "\xC3\xA9");
}

}  // namespace
