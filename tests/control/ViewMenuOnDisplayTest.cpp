// oxu-view's view menu, its panel keys, the checkview list and the legal notices on a private X
// display, driven with the X tools as a person would and read with tesseract: a right click
// shows the view menu, whose Show Pane lists the six panels, Rotate/Mirror holds Mirror and
// Options Smooth Edges; Ctrl+Shift+V opens the verify panel and Ctrl+Alt+E the checkview panel
// with the checkviews of the markup being edited;
// in the checkview list of a markup with three checkviews, the first answered Ok with Ctrl+K, a
// click on the State header puts the two unchecked first; with no markup open the checkview
// panel shown in place of the thumbnails is laid out; the help button's Legal Notices has
// the desktop open the notices that lie beside the programs. Each picture is taken once the
// screen shows what is asked for and holds still.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/CommandOutput.h"
#include "support/FakeOpener.h"
#include "support/ScratchFolder.h"
#include "support/ScreenWords.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;
using testsupport::ScreenWord;

long DifferingPixels(const std::string& a, const std::string& b) {
  const std::string count = Output("compare -metric AE '" + a + "' '" + b + "' null: 2>&1; true");
  return count.empty() ? -1 : std::atol(count.c_str());
}

// The share of a picture's pixels that are dark (ink), from 0 to 1.
double DarkShare(const std::string& picture) {
  const std::string share =
      Output("convert '" + picture + "' -colorspace gray -threshold 30% -negate -format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

// The word read in the list that is `text`, or begins with it when `prefix`; null when none is.
// The lines of frames and headers beside a word are read as marks at its ends, which do not count.
const ScreenWord* Find(const std::vector<ScreenWord>& words, const std::string& text, bool prefix = false) {
  const auto letter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '/'; };
  for (const ScreenWord& word : words) {
    std::string read = word.text;
    while (!read.empty() && !letter(read.front())) read.erase(read.begin());
    while (!read.empty() && !letter(read.back())) read.pop_back();
    if (prefix ? read.rfind(text, 0) == 0 : read == text) return &word;
  }
  return nullptr;
}

std::string Texts(const std::vector<ScreenWord>& words) {
  std::string all;
  for (const ScreenWord& word : words) all += word.text + " ";
  return all;
}

// The side panels' column at the right edge of the window oxu-view opens on a 1024 by 768
// screen, below the task bar and the information bar.
constexpr int kPanelLeft = 694, kPanelTop = 56, kPanelWidth = 266, kPanelHeight = 400;

class ViewMenuOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }
  // oxu-view on the demo package, with further arguments; its window, once its first page
  // shows, with the keyboard given to the page.
  void Start(const std::vector<std::string>& more = {}) {
    const std::string package = folder.Native("demo");
    ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + package + "' >/dev/null").c_str()), 0);
    std::vector<std::string> args{OXU_VIEW, package + "/Index.xdl"};
    args.insert(args.end(), more.begin(), more.end());
    viewer = std::make_unique<testsupport::ChildProgram>(args);
    ASSERT_TRUE(viewer->Started());
    const std::string found = Output("timeout 20 xdotool search --sync --name 'Index.xdl$'");
    ASSERT_FALSE(found.empty()) << "no window titled with the file";
    xid = found.substr(0, found.find('\n'));
    Run("mousemove --window " + xid + " 400 300 click 1 mousemove 1020 764");
    page = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
    ASSERT_FALSE(page.empty()) << "the first page never showed";
  }
  void TearDown() override {
    if (!viewer) return;
    Run("key Escape key Escape");
    testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid)));
    viewer->WaitForExit(20000);
  }
  // A copy of the markup file of three checkviews, for editing.
  std::string Checkviews() {
    const std::string markup = folder.Native("checkviews.xml");
    std::filesystem::copy_file(OXU_FIXTURES "/control/three-checkviews.xml", markup);
    return markup;
  }
  void Run(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0) << actions; }
  // A click on a point of the screen.
  void ClickAt(int x, int y) {
    Run("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }
  // A picture of the screen once it shows what is asked for and holds still (two pictures
  // alike); empty after 60 s.
  std::string Settled(const std::function<bool(const std::string&)>& shows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string previous;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string shot = folder.Native("shot" + std::to_string(++shots) + ".png");
      EXPECT_EQ(std::system(("import -window root '" + shot + "'").c_str()), 0);
      if (!previous.empty() && DifferingPixels(previous, shot) == 0 && shows(shot)) return shot;
      previous = shot;
    }
    return std::string();
  }
  std::string DiffersFrom(const std::string& before) {
    return Settled([&](const std::string& shot) { return DifferingPixels(before, shot) > 0; });
  }
  // The screen once the words read in a part of it hold every one of `wanted`; the words then.
  std::vector<ScreenWord> WordsShowing(const std::vector<std::string>& wanted, int width, int height, int left,
                                       int top) {
    std::vector<ScreenWord> words;
    Settled([&](const std::string& shot) {
      words = testsupport::WordsOnScreen(shot, width, height, left, top);
      for (const std::string& text : wanted)
        if (Find(words, text) == nullptr) return false;
      return true;
    });
    return words;
  }

  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::ChildProgram> viewer;
  std::string xid;
  std::string page;
  int shots = 0;
};

TEST_F(ViewMenuOnDisplay, TheRightClickMenuShowsThePanesMirrorAndSmoothEdges) {
  Start();
  Run("mousemove 200 120 click 3");
  const std::vector<ScreenWord> menu = WordsShowing({"Pane", "Options"}, 300, 420, 200, 120);
  const ScreenWord* pane = Find(menu, "Pane");
  ASSERT_NE(pane, nullptr) << "the view menu has no Show Pane: " << Texts(menu);
  ClickAt(pane->x, pane->y);
  const std::vector<ScreenWord> panes =
      WordsShowing({"Thumbnails", "Bookmarks", "Verify", "Takeoff", "Checkview"}, 320, 200, pane->x + 100, pane->y - 20);
  EXPECT_NE(Find(panes, "Checkview"), nullptr) << "Show Pane lists: " << Texts(panes);

  const ScreenWord* options = Find(menu, "Options");
  ASSERT_NE(options, nullptr);
  ClickAt(options->x, options->y);
  const std::vector<ScreenWord> optionItems = WordsShowing({"Smooth"}, 320, 120, options->x + 100, options->y - 20);
  EXPECT_NE(Find(optionItems, "Smooth"), nullptr) << "Options lists: " << Texts(optionItems);

  // Read as one word or cut after "Rotate/M".
  const ScreenWord* rotate = Find(menu, "Rotate", true);
  ASSERT_NE(rotate, nullptr) << Texts(menu);
  ClickAt(rotate->x, rotate->y);
  const std::vector<ScreenWord> turns = WordsShowing({"Mirror"}, 320, 120, rotate->x + 100, rotate->y - 20);
  EXPECT_NE(Find(turns, "Mirror"), nullptr) << "Rotate/Mirror lists: " << Texts(turns);
}

TEST_F(ViewMenuOnDisplay, CtrlShiftVAndCtrlAltEOpenTheVerifyAndTheCheckviewPanels) {
  Start({"--markup-edit", Checkviews()});
  Run("key --window " + xid + " ctrl+shift+v");
  const std::vector<ScreenWord> verify = WordsShowing({"Verify"}, kPanelWidth, 200, kPanelLeft, kPanelTop);
  EXPECT_NE(Find(verify, "Verify"), nullptr) << "Ctrl+Shift+V showed no verify panel: " << Texts(verify);
  Run("key --window " + xid + " ctrl+alt+e");
  const std::vector<ScreenWord> checkviews = WordsShowing({"Pool", "Dining"}, kPanelWidth, 200, kPanelLeft, kPanelTop);
  EXPECT_NE(Find(checkviews, "Dining"), nullptr) << "Ctrl+Alt+E showed no checkview panel: " << Texts(checkviews);
}

TEST_F(ViewMenuOnDisplay, TheStateHeaderPutsTheUncheckedCheckviewsFirst) {
  Start({"--markup-edit", Checkviews()});
  Run("key --window " + xid + " ctrl+alt+e");
  const auto rows = [&](const std::vector<std::string>& wanted) {
    return WordsShowing(wanted, kPanelWidth, kPanelHeight, kPanelLeft, kPanelTop);
  };
  const std::vector<ScreenWord> listed = rows({"Kitchen", "Pool", "Dining", "State"});
  const ScreenWord *kitchen = Find(listed, "Kitchen"), *pool = Find(listed, "Pool"), *state = Find(listed, "State");
  ASSERT_TRUE(kitchen != nullptr && pool != nullptr && state != nullptr) << "the panel lists: " << Texts(listed);
  ASSERT_LT(kitchen->y, pool->y) << "the list is not in page order";
  ClickAt(kitchen->x, kitchen->y);
  Run("key ctrl+k");
  const std::vector<ScreenWord> answered = rows({"Ok"});
  ASSERT_NE(Find(answered, "Ok"), nullptr) << "Ctrl+K did not answer the kitchen door Ok: " << Texts(answered);
  ClickAt(state->x, state->y);
  const std::vector<ScreenWord> sorted = rows({"Kitchen", "Pool", "Dining"});
  const ScreenWord *first = Find(sorted, "Pool"), *second = Find(sorted, "Dining"), *last = Find(sorted, "Kitchen");
  ASSERT_TRUE(first != nullptr && second != nullptr && last != nullptr) << Texts(sorted);
  EXPECT_LT(first->y, second->y) << "the unchecked left page order";
  EXPECT_LT(second->y, last->y) << "the State header did not put the unchecked first";
}

// With no markup open, the checkview panel shown in place of the thumbnails lays out its list
// under the count and its instructions under the list (it laid them out as if hidden, the list
// over the whole panel under the count).
TEST_F(ViewMenuOnDisplay, TheCheckviewPanelShownInPlaceOfAnotherIsLaidOut) {
  Start();
  Run("key --window " + xid + " ctrl+t");
  ASSERT_FALSE(DiffersFrom(page).empty()) << "Ctrl+T showed no thumbnails";
  Run("key --window " + xid + " ctrl+alt+e");
  // The header "What to check" is read best by its last word.
  const std::vector<ScreenWord> shown = WordsShowing({"check", "Instructions"}, kPanelWidth, kPanelHeight, kPanelLeft, kPanelTop);
  const ScreenWord *header = Find(shown, "check"), *heading = Find(shown, "Instructions");
  ASSERT_TRUE(header != nullptr && heading != nullptr) << "the panel shows: " << Texts(shown);
  EXPECT_GT(header->y, kPanelTop + 40) << "the list's header is not under the count";
  EXPECT_LT(header->y + 100, heading->y) << "the instructions are not under the list";
}

TEST_F(ViewMenuOnDisplay, LegalNoticesOpensTheNoticesBesideThePrograms) {
  testsupport::FakeOpener opener;
  Start();
  // The information bar's help button, at its left end.
  Run("mousemove --window " + xid + " 17 42 click 1");
  const std::vector<ScreenWord> menu = WordsShowing({"Legal"}, 300, 120, 0, 50);
  const ScreenWord* legal = Find(menu, "Legal");
  ASSERT_NE(legal, nullptr) << "the help menu lists: " << Texts(menu);
  ClickAt(legal->x, legal->y);
  std::string opened = opener.WaitForArguments();
  ASSERT_FALSE(opened.empty()) << "Legal Notices opened nothing";
  opened.pop_back();
  std::ifstream in(opened);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.rfind("Legal Notices\n", 0), 0u) << opened << " holds: " << text.substr(0, 200);
  EXPECT_NE(text.find("cairo"), std::string::npos);
}

}  // namespace
