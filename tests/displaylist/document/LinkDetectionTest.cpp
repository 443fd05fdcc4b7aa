// Link addresses found in page text, the hyperlink records a page makes of them, and the loader
// identification lines the documents record.
#include <gtest/gtest.h>

#include <array>

#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "displaylist/document/LinkDetection.h"
#include "displaylist/document/ZODLoaderVersionInfo.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/DLHyperLinkEntry.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "displaylist/elements/ZODHeader.h"

namespace OXU::testing {
namespace {

struct Found {
  std::u16string text;
  std::u16string target;
};

std::vector<Found> Links(std::u16string_view text) {
  std::vector<Found> out;
  for (const DetectedLink& link : FindLinksInText(text)) {
    out.push_back({std::u16string(text.substr(link.first, link.last - link.first + 1)),
                   std::u16string(link.target.GetData(), link.target.GetLength())});
  }
  return out;
}

TEST(LinkDetection, FindsAddressesWithoutTheSentencesPunctuation) {
  const struct {
    std::u16string_view text;
    std::vector<std::pair<std::u16string, std::u16string>> links;
  } cases[] = {
      {u"see http://example.org/a. or bob@example.org",
       {{u"http://example.org/a", u"http://example.org/a"}, {u"bob@example.org", u"mailto:bob@example.org"}}},
      {u"(www.example.com), HTTPS://x.y/z?q=1!",
       {{u"www.example.com", u"http://www.example.com"}, {u"HTTPS://x.y/z?q=1", u"HTTPS://x.y/z?q=1"}}},
      {u"ftp://files.example.net/pub; mailto:amy@example.org.",
       {{u"ftp://files.example.net/pub", u"ftp://files.example.net/pub"},
        {u"mailto:amy@example.org", u"mailto:amy@example.org"}}},
      // Not addresses: a scheme alone, inside a word, an "@" without a dotted domain.
      {u"http:// nothttp://a.b me@localhost @example.org a@.b", {}},
      // An address inside a link is not found again as an e-mail address.
      {u"http://u:p@example.org/x", {{u"http://u:p@example.org/x", u"http://u:p@example.org/x"}}},
  };
  for (const auto& c : cases) {
    const std::vector<Found> found = Links(c.text);
    ASSERT_EQ(found.size(), c.links.size()) << std::string(c.text.begin(), c.text.end());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].text, c.links[i].first);
      EXPECT_EQ(found[i].target, c.links[i].second);
    }
  }
}

std::vector<DLHyperLinkEntry> PageLinks(ZODPage& page) {
  std::vector<DLHyperLinkEntry> links;
  page.GetDisplayList().CollectHyperLinks(links, nullptr);
  return links;
}

// A finished page with one line of text, closed by its end record as a loader closes it.
void BuildTextPage(ZODPage& page, const std::u16string& text) {
  page.CreateLoadingContext();
  const float corners[4] = {0, 0, 200, 20};
  DLInsertHeader header{corners, 1.0f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
  page.InsertRecord(TypeCode::kHeader, &header);
  InsertText(page, text, {0, 10});
  page.ReleaseLoadingContext();
}

TEST(LinkDetection, AddressesBecomeLinksThatThePageFileKeeps) {
  ZODPage page;
  BuildTextPage(page, u"see http://example.org/a. or bob@example.org");
  page.ScanHyperlinks();
  std::vector<DLHyperLinkEntry> links = PageLinks(page);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].linkType, 1);
  // One character is one unit wide: the outline spans "http://example.org/a" (4..23).
  EXPECT_FLOAT_EQ(links[0].extents.minX, 4);
  EXPECT_FLOAT_EQ(links[0].extents.maxX, 24);

  // Links are written before the end record, where readers still find them.
  TempFile file("links.zdl");
  ASSERT_TRUE(SavePageFile(page, file.Name(), ZODWriteOptions(), nullptr));
  const std::string dump = DumpPageFile(file.Name());
  EXPECT_NE(dump.find("mailto:bob@example.org"), std::string::npos) << dump;
  EXPECT_NE(dump.find("http://example.org/a"), std::string::npos) << dump;
  EXPECT_LT(dump.find("mailto:bob@example.org"), dump.rfind("End")) << dump;

  // Scanning again finds every address under its link already.
  page.ScanHyperlinks();
  EXPECT_EQ(PageLinks(page).size(), 2u);
}

TEST(LoaderVersionInfo, ParsesTheLoadersIdentificationLine) {
  const struct {
    const char16_t* text;
    bool parses;
    const char16_t* name;
    std::array<int, 4> version;
  } cases[] = {
      {u"Loader Version Info: oxt2dl 1.2.3.4", true, u"oxt2dl", {1, 2, 3, 4}},
      {u"Loader Version Info:  Plot Reader 10.0.0.17 ", true, u"Plot Reader", {10, 0, 0, 17}},
      {u"Loader Version Info: oxt2dl 1.2.3", false, nullptr, {}},
      {u"Loader Version Info: oxt2dl 1.2.3.4.5", false, nullptr, {}},
      {u"Loader Version Info: 1.2.3.4", false, nullptr, {}},
      {u"Loader Version Info: oxt2dl 1.x.3.4", false, nullptr, {}},
      {u"Loader Version Info: oxt2dl 9999999999.0.0.0", false, nullptr, {}},
      {u"loader version info: oxt2dl 1.2.3.4", false, nullptr, {}},
  };
  for (const auto& c : cases) {
    ZODLoaderVersionInfo info;
    EXPECT_EQ(info.Parse(c.text), c.parses) << std::u16string_view(c.text).size();
    if (!c.parses) {
      EXPECT_EQ(info.name.GetLength(), 0);
      continue;
    }
    EXPECT_EQ(info.name.Compare(c.name), 0);
    EXPECT_EQ(info.version, c.version);
  }
}

}  // namespace
}  // namespace OXU::testing
