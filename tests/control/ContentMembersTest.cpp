// The document's content as a host reaches it: stepping through a text's hits (counted against
// grep over the package's page texts), clearing the search, the layers of a two-layer page,
// warning levels and loader paths, appending files, and damaged input that changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "control/IntegerFields.h"
#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/ZODPage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "ui/markup/MarkupNameLists.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

// Event ids as the fixture's log records them. AppendFile and DownloadOriginalToLocalFile answer
// S_OK even when they fail, so the tests learn the outcome only by counting these events.
constexpr DISPID kFileAppended = 90;
constexpr DISPID kFileAppendFailure = 91;
constexpr DISPID kDownloadOriginalFailure = 38;
constexpr DISPID kDownloadOriginalSuccess = 39;

// Two pages of text with "wall" in several cases and one of two layers.
constexpr char kWallsPages[] = R"(page "Walls"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x4001 text "Walls" i32 1 u8 1
0x4001 text "Notes" i32 2 u8 1
0x2013 chars "Arial"
0x200E f32 36
0x2001 i32 1
0x1027 i32 14 text "The north wall" f32 60 780 0 u8 0 255 255 255 0 null
0x1027 i32 16 text "Wall of the hall" f32 60 700 0 u8 0 255 255 255 0 null
0x2001 i32 2
0x1027 i32 15 text "WALLS and walls" f32 60 600 0 u8 0 255 255 255 0 null
0x1011 text "Valve"
0x1003 u8 1 i32 4 [f32 400 200 600 200 600 300 400 300]
0x1012
page "More"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 36
0x1027 i32 17 text "A wall, a wallet." f32 60 780 0 u8 0 255 255 255 0 null
)";

class ContentMembersTest : public ViewerControlTest {
 protected:
  // The folder name has to stay "walls": the search test runs grep over the page files under that
  // same name in the scratch folder.
  std::string WallsPackage() { return PackageFrom(folder, "walls", kWallsPages); }
  // Answers 1 when the search lands on a hit and 0 when there is none. The result starts at -1, so
  // a call that never writes its answer is not mistaken for either. Repeating the same text moves
  // on to the next hit, and a forward of 0 searches backwards.
  SHORT Find(const char16_t* text, LONG forward = 1) {
    com::Bstr search{std::u16string_view(text)}, none{std::u16string_view(u"")};
    SHORT found = -1;
    EXPECT_EQ(viewer->FindText(search.Get(), forward, 0, 2, none.Get(), &found), S_OK);
    return found;
  }
  // Dereferences the current document without a check, so a test must have opened a file first.
  CDLOXElaborateDocument& Document() { return *control->triadManager->GetCurrentDocument(); }
  testsupport::ScratchFolder folder;
};

// The page texts hold six hits when case is ignored: one in "The north wall", one in "Wall of the
// hall", two in "WALLS and walls" and two in "A wall, a wallet.", where the start of "wallet"
// counts as well.
TEST_F(ContentMembersTest, FindTextStepsThroughEveryHitThatGrepCounts) {
  const std::string package = WallsPackage();
  // The page files are UTF-16, which grep would not match, so iconv converts them first. The echo
  // ends each file with a line break, so that text from two files cannot run together. With -o
  // grep prints each match on its own line, so wc counts both hits of "WALLS and walls" rather
  // than one line.
  const std::string counted = testsupport::CommandOutput(
      "cd '" + folder.Native("walls") + "' && for f in page*.txt; do iconv -f UTF-16 -t UTF-8 \"$f\"; echo; done | "
      "grep -o -i wall | wc -l");
  // If the command prints no number, atoi gives 0 and the check for at least six stops the test,
  // showing what was printed.
  const int expected = std::atoi(counted.c_str());
  ASSERT_GE(expected, 6) << counted;
  Open(package);
  // The bound on steps keeps a search that wraps round from looping for ever: the loop then ends
  // at expected + 1 and the comparison below fails.
  int steps = 0;
  while (Find(u"wall") == 1 && steps <= expected) ++steps;
  EXPECT_EQ(steps, expected);
  // The document keeps the whole list of hits, not just the one last stepped to.
  EXPECT_EQ(static_cast<int>(Document().GetSearchResults().size()), expected);

  // Backwards from the start of a new search on the last page finds its last hits first.
  EXPECT_EQ(Find(u"Wall", 0), 1);
  // Searching for an empty text is how a host clears the search: it finds nothing, and both the
  // hits and the remembered search text are gone afterwards.
  EXPECT_EQ(Find(u""), 0);
  EXPECT_TRUE(Document().GetSearchResults().empty());
  EXPECT_EQ(Document().GetSearchResultStore().searchText.GetLength(), 0);
}

// The first page declares the layers "Walls" and "Notes", both switched on. The layer data is a
// string with one digit for each layer in that order, 1 for shown and 0 for hidden.
TEST_F(ContentMembersTest, LayersOfTheCurrentPage) {
  Open(WallsPackage());
  INT count = 0;
  ASSERT_EQ(viewer->GetNumberOfLayers(&count), S_OK);
  ASSERT_EQ(count, 2);
  const auto layerData = [&] {
    BSTR data = nullptr;
    EXPECT_EQ(viewer->GetLayerData(&data), S_OK);
    std::u16string text(com::BstrView(data));
    SysFreeString(data);
    return text;
  };
  EXPECT_EQ(layerData(), u"11");
  // Layers are counted from 0 here, so index 1 is "Notes" and the data goes from 11 to 10.
  ASSERT_EQ(viewer->SetLayerState(1, 0), S_OK);
  EXPECT_EQ(layerData(), u"10");
  // Data is taken only if it fits the layers exactly. For two layers "0" is too short, "011" too
  // long, and "ab" has the right length but no digits. Each call still answers S_OK. The failure
  // message prints the length, 1, 2 or 3, which tells the cases apart.
  for (const char16_t* ignored : {u"0", u"ab", u"011"}) {
    com::Bstr data{std::u16string_view(ignored)};
    ASSERT_EQ(viewer->SetLayerData(data.Get()), S_OK);
    EXPECT_EQ(layerData(), u"10") << std::u16string(ignored).size();
  }
  com::Bstr data{std::u16string_view(u"01")};
  ASSERT_EQ(viewer->SetLayerData(data.Get()), S_OK);
  EXPECT_EQ(layerData(), u"01");
  BSTR name = nullptr;
  LONG byDefault = -1, visible = -1;
  // "Notes" was hidden by SetLayerState and is shown again by the data 01, so visible is 1. The
  // name is a BSTR that the caller has to free.
  ASSERT_EQ(viewer->GetLayerState(1, &name, &byDefault, &visible), S_OK);
  EXPECT_EQ(std::u16string(com::BstrView(name)), u"Notes");
  EXPECT_EQ(byDefault, 1);
  EXPECT_EQ(visible, 1);
  SysFreeString(name);
}

TEST_F(ContentMembersTest, WarningLevelsAndLoaderPaths) {
  Activate();
  INT level = -1;
  ASSERT_EQ(viewer->SetXRefWarningLevel(0, 2), S_OK);
  // A level of 3 is not taken although the call succeeds, so the 2 set just before is what the
  // getter reports.
  ASSERT_EQ(viewer->SetXRefWarningLevel(0, 3), S_OK);
  ASSERT_EQ(viewer->GetXRefWarningLevel(0, &level), S_OK);
  EXPECT_EQ(level, 2);
  // Type 9 has no level of its own. The variable still holds 2 from the call before, so reading 0
  // proves that the getter wrote it.
  ASSERT_EQ(viewer->GetXRefWarningLevel(9, &level), S_OK);
  EXPECT_EQ(level, 0);
  ASSERT_EQ(viewer->put_EmbeddedFileWarningLevel(5), S_OK);
  ASSERT_EQ(viewer->get_EmbeddedFileWarningLevel(&level), S_OK);
  EXPECT_EQ(level, 0);

  // An unknown type and the font type of the second loader leave the answer as it was.
  for (LONG type : {3, 7, -1}) {
    // The string goes in already filled, so an answer left alone can be told from an empty one.
    BSTR path = SysAllocString(u"kept");
    ASSERT_EQ(viewer->GetXRefPath(type, &path), S_OK);
    EXPECT_EQ(std::u16string(com::BstrView(path)), u"kept");
    SysFreeString(path);
  }
}

TEST_F(ContentMembersTest, AppendingASecuredContainerFailsAndASourceJoins) {
  const std::string sealed = SealDemoPackage(folder.path().string(), "sealed", "");
  // The open document is a PDF file, and a copy of it joins it.
  const std::string brochure = folder.Native("brochure.pdf");
  const std::string revised = folder.Native("again.pdf");
  std::system(("cp '" + std::string(OXU_DEMO_BROCHURE) + "' '" + brochure + "' && cp '" + OXU_DEMO_BROCHURE +
               "' '" + revised + "'")
                  .c_str());
  Open(brochure);
  INT before = 0;
  ASSERT_EQ(viewer->get_TotalPages(&before), S_OK);
  // The helper checks only that the call itself succeeds. The event counts after each append are
  // running totals for the test, which is why the second failure is checked as 2.
  const auto append = [&](const std::string& name) {
    com::Bstr file{std::u16string(name.begin(), name.end())};
    EXPECT_EQ(viewer->AppendFile(file.Get()), S_OK);
  };
  append(sealed);
  EXPECT_EQ(log->Count(kFileAppendFailure), 1);
  append(folder.Native("absent.oxt"));
  EXPECT_EQ(log->Count(kFileAppendFailure), 2);
  append(revised);
  EXPECT_EQ(log->Count(kFileAppended), 1);
  INT pages = 0;
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  // The joined file is a copy of the open one, so the page count must be exactly double whatever
  // the brochure's length.
  EXPECT_EQ(pages, 2 * before);

  // A file's content asked on its own: a code for the PDF file, none for a file not there.
  INT content = -1;
  com::Bstr pdf{std::u16string(revised.begin(), revised.end())};
  ASSERT_EQ(viewer->GetDocumentContent(pdf.Get(), &content), S_OK);
  EXPECT_GE(content, 1);
  const std::string absent = folder.Native("absent.pdf");
  com::Bstr missing{std::u16string(absent.begin(), absent.end())};
  // The variable still holds the PDF's code, at least 1, so the 0 must come from this call.
  ASSERT_EQ(viewer->GetDocumentContent(missing.Get(), &content), S_OK);
  EXPECT_EQ(content, 0);
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  EXPECT_EQ(pages, 2 * before) << "the document shown stays";
}

// A source of another kind joins the open package through its loader: the test loader's source
// with its three pages, a metafile with its one. A sealed container takes none (the append
// command is not available for it).
TEST_F(ContentMembersTest, AMetafileJoinsThePackage) {
  const std::string metafile = folder.Native("invoice.emf");
  const std::string source = folder.Native("sample.oxt");
  std::system(("cp '" + std::string(OXU_METAFILE) + "' '" + metafile + "' && cp '" + OXU_DEMO_SOURCE + "' '" + source +
               "'")
                  .c_str());
  const auto append = [&](const std::string& name) {
    // The temporary Bstr lives until the end of the full expression, so its pointer stays valid
    // during the call.
    EXPECT_EQ(viewer->AppendFile(com::Bstr(std::u16string(name.begin(), name.end())).Get()), S_OK);
  };
  Open(SealDemoPackage(folder.path().string(), "sealed", ""));
  append(metafile);
  EXPECT_EQ(log->Count(kFileAppendFailure), 1);

  // Opening another file does not reset the log, so the one failure from the sealed container is
  // still counted at the end.
  Open(DemoPackage());
  INT pages = 0;
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  ASSERT_EQ(pages, 3);
  append(source);
  EXPECT_EQ(log->Count(kFileAppended), 1);
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  // Three pages of the package and three of the source make 6; the metafile's single page then
  // makes 7.
  EXPECT_EQ(pages, 6);
  append(metafile);
  EXPECT_EQ(log->Count(kFileAppended), 2);
  EXPECT_EQ(log->Count(kFileAppendFailure), 1);
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  EXPECT_EQ(pages, 7);
}

// A revised copy of the open package joins with all of its pages, which read as the package's.
TEST_F(ContentMembersTest, ARevisedPackageJoinsWithEveryPage) {
  const std::filesystem::path revised = folder.path() / "revised";
  // The package is a folder of files, so the folder around its index is copied, not the index
  // alone. Without a recursive option the copy takes the files directly inside it and leaves out
  // subfolders.
  std::filesystem::copy(std::filesystem::path(DemoPackage()).parent_path(), revised);
  Open();
  const std::string index = (revised / "Index.xdl").string();
  ASSERT_EQ(viewer->AppendFile(com::Bstr(std::u16string(index.begin(), index.end())).Get()), S_OK);
  EXPECT_EQ(log->Count(kFileAppended), 1);
  INT pages = 0;
  ASSERT_EQ(viewer->get_TotalPages(&pages), S_OK);
  EXPECT_EQ(pages, 6);
  const auto text = [&](LONG page) {
    BSTR answer = nullptr;
    EXPECT_EQ(viewer->TextSel_GetPageText(page, &answer), S_OK);
    std::u16string read(com::BstrView(answer));
    SysFreeString(answer);
    return read;
  };
  // Host page numbers start at 1, so page 4 is the first of the joined copy. Looking for known
  // text first rules out that the two pages compare equal because both are empty.
  EXPECT_NE(text(1).find(u"Visitor record"), std::u16string::npos);
  EXPECT_EQ(text(4), text(1));
}

// The open package's own file copied where the host asks, over an older file: the copy has the
// source's bytes (cmp); a place that cannot be written fails; with an address for the original
// the copy is not the control's to make.
TEST_F(ContentMembersTest, TheOriginalIsCopiedWhereTheHostAsks) {
  const std::string package = WallsPackage();
  Open(package);
  const auto download = [&](const std::string& name) {
    EXPECT_EQ(viewer->DownloadOriginalToLocalFile(com::Bstr(std::u16string(name.begin(), name.end())).Get()), S_OK);
  };
  const std::string copy = folder.Native("copy.xdl");
  // The temporary stream closes at the end of this statement, so the older content is on disk
  // before the download replaces it.
  std::ofstream(copy) << "older";
  download(copy);
  EXPECT_EQ(log->Count(kDownloadOriginalSuccess), 1);
  EXPECT_EQ(std::system(("cmp -s '" + package + "' '" + copy + "'").c_str()), 0);

  // The answer has to be queued before the call, because the failing download opens this dialog
  // and waits for it. The write fails because the folder "absent" does not exist.
  driver.Answer(oxu::win::testing::Match::Dialog(478), {oxu::win::testing::Action::End(IDOK)});
  download(folder.Native("absent/copy.xdl"));
  EXPECT_EQ(log->Count(kDownloadOriginalFailure), 1);

  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"downloadoriginal").Get(), com::Bstr(u"https://example.invalid/a").Get(), 0),
            S_OK);
  download(folder.Native("second.xdl"));
  // The total stays at the one success and one failure from before: with the address set, neither
  // event fires and no file appears.
  EXPECT_EQ(log->Count(kDownloadOriginalSuccess) + log->Count(kDownloadOriginalFailure), 2);
  EXPECT_FALSE(std::filesystem::exists(folder.Native("second.xdl")));
}

TEST_F(ContentMembersTest, DamagedSelectionsChangeNothing) {
  Open();
  // The cases are a tag that never closes, text with no markup and elements closed in the wrong
  // order.
  for (const char16_t* xml : {u"<SelectionGroup", u"not xml at all", u"<a><b></a>"}) {
    com::Bstr text{std::u16string_view(xml)};
    EXPECT_EQ(viewer->TextSel_SetSelection(text.Get()), S_OK);
    EXPECT_EQ(viewer->TextSel_SetTermHits(text.Get()), S_OK);
  }
  EXPECT_FALSE(control->triadManager->GetView()->HasHighlights());
  BSTR text = nullptr;
  ASSERT_EQ(viewer->TextSel_GetPageText(1, &text), S_OK);
  EXPECT_NE(std::u16string(com::BstrView(text)).find(u"Visitor record"), std::u16string::npos);
  SysFreeString(text);
}

TEST_F(ContentMembersTest, BlocksTakeNamedAndNumberedColoursAndZoom) {
  Open(WallsPackage());
  driver.PaintPending();
  LONG count = 0;
  ASSERT_EQ(viewer->GetNumberOfBlocks(1, &count), S_OK);
  ASSERT_EQ(count, 1);
  // Names match whatever their case and #RRGGBB gives the colour by number. Anything unreadable,
  // such as "abc" or a G among the hex digits, becomes red rather than failing, so done is 1 for
  // every row.
  struct {
    const char16_t* name;
    DLColor colour;
  } const colours[] = {{u"DARKGREY", DLColor(0x80, 0x80, 0x80)},
                       {u"#00FF00", DLColor(0, 255, 0)},
                       {u"abc", DLColor(255, 0, 0)},
                       {u"darkBlue", DLColor(0, 0, 0x80)},
                       {u"#12345G", DLColor(255, 0, 0)}};
  // The host calls count pages and blocks from 1 but the document counts from 0, so page 1 and
  // block 1 are page 0 and the front of its list here.
  ZODPage* page = Document().GetPage(0);
  for (const auto& c : colours) {
    com::Bstr name{std::u16string_view(c.name)};
    LONG done = 0;
    ASSERT_EQ(viewer->SetBlockColor(1, 1, name.Get(), 1, &done), S_OK);
    EXPECT_EQ(done, 1);
    const DLAttributeBlock& block = page->GetAttributeBlocks().front();
    EXPECT_TRUE(block.colorFlag);
    EXPECT_EQ(block.color.ToColorRef(), c.colour.ToColorRef()) << std::u16string(c.name).size();
  }
  // Starts at 5 so that the 0 is seen to be written by the call.
  LONG done = 5;
  ASSERT_EQ(viewer->SetBlockColor(1, 2, nullptr, 0, &done), S_OK);
  EXPECT_EQ(done, 0) << "no second block";
  ASSERT_EQ(viewer->ClearBlockColor(1, 1, 1, &done), S_OK);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(page->GetAttributeBlocks().front().colorFlag);

  // Twice the block's size about its centre: the block fills half of the view.
  ZODCompareView& view = *control->triadManager->GetView();
  DLRect block;
  ASSERT_TRUE(Document().GetBlockExtents(0, 0, block));
  ASSERT_EQ(viewer->ZoomToBlock(1, 1, 2.0, &done), S_OK);
  EXPECT_EQ(done, 1);
  driver.Advance(2000);
  const RECT& device = view.GetViewState().GetDeviceRect();
  const float shownWidth = static_cast<float>(device.right - device.left) / view.GetViewState().GetZoom();
  const float shownHeight = static_cast<float>(device.bottom - device.top) / view.GetViewState().GetZoom();
  // Dividing pixels by the zoom gives the size shown in page units. The tighter direction decides
  // the zoom, hence the larger ratio. A block of 200 by 100 in a 600 by 400 window is shown with
  // 400 by 267 units around it: the ratios are 0.5 and 0.375, and the larger is 1 / 2.0.
  EXPECT_NEAR(std::max(block.GetWidth() / shownWidth, block.GetHeight() / shownHeight), 0.5, 0.01);
  EXPECT_NEAR(view.GetViewState().GetCentre().x, (block.minX + block.maxX) / 2, 1.0);
  EXPECT_NEAR(view.GetViewState().GetCentre().y, (block.minY + block.maxY) / 2, 1.0);
  // A factor of 0 is the smallest, 0.001.
  ASSERT_EQ(viewer->ZoomToBlock(1, 1, 0.0, &done), S_OK);
  driver.Advance(2000);
  // With 0.001 a block 200 units wide leaves 0.2 units to show, which in a window of 400 pixels
  // means a zoom of 2000. The loose bound of 100 keeps the check independent of the window's size.
  EXPECT_GT(view.GetViewState().GetZoom(), 100.0f);
}

// An empty field counts as 0, but a separator at the end opens no further field: "1,,0x1F," gives
// 1, 0 and 31, and "," gives a single 0. Hex is read with either 0x or 0X.
TEST(IntegerFields, SplitToIntsAndJoinStrings) {
  struct {
    const char16_t* text;
    std::vector<int> expected;
  } const cases[] = {{u"1,,0x1F,", {1, 0, 31}}, {u"", {}}, {u",", {0}}, {u"7,-2,0X10", {7, -2, 16}}};
  for (const auto& c : cases) {
    // Starts with a stray 99 to show that the split replaces what the vector held instead of
    // adding to it.
    std::vector<int> out{99};
    SplitToInts(DLString(c.text), DLString(u","), out);
    EXPECT_EQ(out, c.expected) << std::u16string(c.text).size();
  }
  EXPECT_EQ(JoinStrings({DLString(u"one")}, DLString(u", ")).Compare(u"one"), 0);
  EXPECT_EQ(JoinStrings({DLString(u"a"), DLString(u"b")}, DLString(u"|")).Compare(u"a|b"), 0);
  EXPECT_EQ(JoinStrings({}, DLString(u"|")).GetLength(), 0);
}

}  // namespace
}  // namespace OXU::testing
