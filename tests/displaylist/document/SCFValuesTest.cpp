#include <gtest/gtest.h>

#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/SCFString.h"

namespace {

using OXU::CSCFDataSecurity;
using OXU::CSCFString;

TEST(SCFString, MakeWideConvertsNarrowAnsiTextOnce) {
  CSCFString text;
  EXPECT_FALSE(text.MakeWide());  // empty
  const uint8_t narrow[] = {'C', 'a', 'f', 0xE9, 0x80};
  text.SetBytes(narrow, sizeof narrow, false);
  EXPECT_TRUE(text.MakeWide());
  EXPECT_TRUE(text.IsWide());
  EXPECT_EQ(text.GetByteSize(), 10u);
  EXPECT_EQ(text.ToWide(), u"Caf\u00e9\u20ac");
  EXPECT_FALSE(text.MakeWide());  // already wide
  text.Clear();
  EXPECT_EQ(text.GetByteSize(), 0u);
  EXPECT_FALSE(text.IsWide());
}

TEST(SCFDataSecurity, DefaultsBannersAndPasswords) {
  CSCFDataSecurity security;
  EXPECT_EQ(security.GetRightFlags(), 0x33BFu);
  const CSCFString banner(u"CONFIDENTIAL");
  for (int index : {-1, 0, 11, 12}) {
    security.SetBannerText(index, banner);
  }
  EXPECT_EQ(security.GetBannerText(0), banner);
  EXPECT_EQ(security.GetBannerText(11), banner);
  EXPECT_EQ(security.GetBannerText(12).GetByteSize(), 0u);
  EXPECT_EQ(security.GetBannerText(-1).GetByteSize(), 0u);

  security.SetPassword(u"open");
  security.SetNetworkPassword(u"net");
  security.SetRedactionPassword(u"red");
  security.ForgetPasswords();
  EXPECT_TRUE(security.GetPassword().empty());
  EXPECT_TRUE(security.GetNetworkPassword().empty());
  EXPECT_TRUE(security.GetRedactionPassword().empty());
}

}  // namespace
