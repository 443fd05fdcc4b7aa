// Header values found by name at the start of a line in any case, and what the log masks.
#include <gtest/gtest.h>

#include "http/HeaderLines.h"
#include "http/LogRedaction.h"

namespace {

TEST(HeaderLinesTest, NamesMatchOnlyAtTheStartOfALine) {
  const std::u16string raw =
      u"HTTP/1.1 200 OK\r\nX-Note: Content-Length: 5\r\ncontent-length:  12 \r\nX-Last: z";
  std::u16string value = u"untouched";
  EXPECT_TRUE(http::FindHeaderValue(raw, u"Content-Length", &value));
  EXPECT_EQ(value, u"12");
  EXPECT_TRUE(http::FindHeaderValue(raw, u"X-Last", &value));
  EXPECT_EQ(value, u"z");  // the last character stays
  value = u"untouched";
  EXPECT_FALSE(http::FindHeaderValue(raw, u"Length", &value));
  EXPECT_FALSE(http::FindHeaderValue(raw, u"X-No", &value));
  EXPECT_EQ(value, u"untouched");
}

TEST(HeaderLinesTest, SecretsAreMaskedInLogs) {
  EXPECT_EQ(http::LoggableValue(u"userPassword", u"hunter2"), u"***");
  EXPECT_EQ(http::LoggableValue(u"JSESSIONID", u"abc"), u"***");
  EXPECT_EQ(http::LoggableValue(u"docid", u"42"), u"42");
  EXPECT_EQ(http::MaskSecretHeaders(u"HTTP/1.1 200 OK\r\nSet-Cookie: sid=1\r\nServer: x\r\n"),
            u"HTTP/1.1 200 OK\r\nSet-Cookie: ***\r\nServer: x\r\n");
}

}  // namespace
