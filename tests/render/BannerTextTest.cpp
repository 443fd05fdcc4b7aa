/*
 * Checks how banner markup becomes styled runs, how percent tokens are expanded through a host
 * callback, and which colours a banner set reports. Parsed runs the parser with fixed defaults and
 * Describe flattens the runs into one string, so markup cases fit in a table. Token cases compare
 * both the resulting text and the call that reached the host.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "render/BannerTokenExpander.h"
#include "render/ZODBannerSet.h"
#include "render/ZODBannerText.h"

namespace OXU {
namespace {

// Runs as "text/style" words, a line break as "|".
std::string Describe(const ZODBannerText& parsed) {
  std::string out;
  for (const BannerRun& run : parsed.GetRuns()) {
    // Empty text runs are skipped so that the tables need not spell them out; line breaks are
    // kept.
    if (!run.lineBreak && run.text.GetLength() == 0) continue;
    if (!out.empty()) out += " ";
    if (run.lineBreak) {
      out += "|";
      continue;
    }
    out += DLString(run.text).ToMultiByte(false, DLString::EncUTF8);
    out += "/" + std::to_string(run.style);
  }
  return out;
}

// pageSize matters for font tags, whose heights are limited to a share of it: the default of 1000
// allows 6 to 110.
ZODBannerText Parsed(const char16_t* text, float pageSize = 1000.0f) {
  ZODBannerText parsed(12.0f, DLString(u"Arial"), 0, DLColor(), 96.0f, pageSize);
  parsed.Parse(DLString(text));
  return parsed;
}

// Styles add up: bold is 1, bold with italic 3. A closing tag without an opener splits the run but
// changes no style, and a break tag without its slash stays as text. Entities are decoded once, so
// an escaped ampersand cannot start a new entity.
TEST(BannerText, TagsMakeStyledRuns) {
  const struct {
    const char16_t* text;
    const char* runs;
  } cases[] = {
      {u"plain <b>bold</b> rest", "plain /0 bold/1  rest/0"},
      {u"a</b>b", "a/0 b/1"},
      {u"<b><i>both</i></b>", "both/3"},
      {u"x <p>y", "x /0 <p>/0 y/0"},
      {u"x <B>y <br>z", "x /0 y /1 <br>/1 z/1"},
      {u"x < y", "x /0 < y/0"},
      {u"one<br/>two", "one/0 | two/0"},
      {u"one\ntwo", "one/0 | two/0"},
      {u"&amp;lt; &lt;b&gt;", "&lt; <b>/0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(Parsed(c.text)), c.runs) << DLString(c.text).ToMultiByte();
}

TEST(BannerText, LineHeights) {
  EXPECT_EQ(Parsed(u"one\ntwo").GetLineHeights(), (std::vector<float>{12.0f, 12.0f}));
  // A trailing break opens no further line.
  EXPECT_EQ(Parsed(u"one\n").GetLineHeights().size(), 1u);
  EXPECT_TRUE(Parsed(u"").GetRuns().empty());
  EXPECT_FLOAT_EQ(Parsed(u"a<br/><br/>b").GetTotalHeight(), 24.0f);  // the empty line counts 0
}

TEST(BannerText, FontTagSizesFacesAndColours) {
  const ZODBannerText sized = Parsed(u"<font size=\"12\" color=\"#FF8000\" face='Courier New'>x</font>y");
  ASSERT_EQ(sized.GetRuns().size(), 2u);
  const BannerRun& x = sized.GetRuns()[0];
  // 12 points at 96 units per inch are 12 x 96 / 72 = 16.
  EXPECT_FLOAT_EQ(x.height, 16.0f);
  EXPECT_EQ(x.color.red, 255);
  EXPECT_EQ(x.color.green, 128);
  EXPECT_EQ(x.face.Compare(u"courier new"), 0);
  const BannerRun& y = sized.GetRuns()[1];
  EXPECT_FLOAT_EQ(y.height, 12.0f);
  EXPECT_EQ(y.face.Compare(u"Arial"), 0);
  // Unquoted values lose their first character; heights stay within 0.006..0.11 of the page.
  EXPECT_FLOAT_EQ(Parsed(u"<font size=12>x", 100.0f).GetRuns().back().height, 2.0f * 96.0f / 72.0f);
  // 72 points would be 96 units, cut to 0.11 x 500 = 55; below, 1 point would be 1.33 units and is
  // raised to 0.006 x 1000 = 6.
  EXPECT_FLOAT_EQ(Parsed(u"<font size=\"72\">x", 500.0f).GetRuns().back().height, 55.0f);
  EXPECT_FLOAT_EQ(Parsed(u"<font size=\"1\">x", 1000.0f).GetRuns().back().height, 6.0f);
}

// Notes a call as name(argument,number), with a dash for a null argument, and answers with a fixed
// date for Date or V for other names.
class RecordingCallback : public CDLUIDoNothingCallback {
 public:
  void ResolveBannerToken(const char16_t* name, const char16_t* argument, int number, char16_t* buffer,
                          int capacity) override {
    std::string call = DLString(name).ToMultiByte();
    call += "(" + (argument ? std::string(DLString(argument).ToMultiByte()) : std::string("-")) + "," +
            std::to_string(number) + ")";
    calls.push_back(call);
    const char16_t* value = DLString(name).EqualsNoCase(u"Date") ? u"2026-12-17" : u"V";
    std::char_traits<char16_t>::copy(buffer, value, std::char_traits<char16_t>::length(value) + 1);
    (void)capacity;
  }
  std::vector<std::string> calls;
};

// A sign after the name passes the digits as argument and the signed value as number: %Page-1
// arrives as "1" and -1. A doubled percent sign gives a single one and asks the host nothing;
// unfinished tokens stay as typed.
TEST(BannerTokens, ExpansionAndWhatReachesTheHost) {
  const struct {
    const char16_t* input;
    const char* output;
    const char* call;
  } cases[] = {
      {u"%Date and more", "2026-12-17 and more", "Date(-,0)"},
      {u"%SysDatePlusDays(5)", "V", "SysDatePlusDays(5,5)"},
      {u"%Page+1 of", "V of", "Page(1,1)"},
      {u"%Page-1", "V", "Page(1,-1)"},
      {u"%%Date", "%Date", ""},
      {u"100%", "100%", ""},
      {u"%Date%", "2026-12-17%", "Date(-,0)"},
      {u"%Name(unfinished", "%Name(unfinished", ""},
      {u"%Page+x", "%Page+x", ""},
  };
  for (const auto& c : cases) {
    // A fresh host per row keeps front() from showing an earlier row's call.
    RecordingCallback host;
    const DLString out = ExpandBannerTokens(DLString(c.input), &host);
    EXPECT_EQ(std::string(DLString(out).ToMultiByte()), c.output) << DLString(c.input).ToMultiByte();
    EXPECT_EQ(host.calls.empty() ? std::string() : host.calls.front(), c.call) << DLString(c.input).ToMultiByte();
  }
  // Without a host the token becomes empty text, while the spaces around it remain.
  EXPECT_EQ(std::string(ExpandBannerTokens(DLString(u"a %Date b"), nullptr).ToMultiByte()), "a  b");
}

TEST(BannerColors, ModesAndWatermarkBlending) {
  ZODBannerSet set;
  ZODColorSet colors;
  EXPECT_FALSE(set.CollectColors(colors, 2));
  EXPECT_TRUE(colors.empty());
  set.SetText(u"<font color=\"blue\">x</font>", kBannerTopLeft, true);
  set.GetWatermark().text = u"<font color=\"red\">W</font>";
  set.CollectColors(colors, 0);
  ASSERT_EQ(colors.size(), 1u);
  EXPECT_EQ(colors.begin()->red, 0);
  colors.clear();
  set.CollectColors(colors, 2);
  EXPECT_EQ(colors.count(DLColor(0, 0, 255)), 1u);
  // The watermark's red is moved halfway to white, so green and blue rise from 0 to 127.
  EXPECT_EQ(colors.count(DLColor(255, 127, 127)), 1u);
  // Mode 1 averages the channels: 255 / 3 = 85 for blue, (255 + 127 + 127) / 3 = 169 for the
  // blended watermark. The set was not cleared, so the greys join the earlier colours.
  set.CollectColors(colors, 1);
  EXPECT_EQ(colors.count(DLColor(85, 85, 85)), 1u);
  EXPECT_EQ(colors.count(DLColor(169, 169, 169)), 1u);
}

}  // namespace
}  // namespace OXU
