// Redacting through the redaction tools bar in oxu-host on a private X display, as a new user
// would: a click on the task bar's "Redact", a click on the bar's Find & Redact, the term typed
// with real key events and Enter, the results message photographed and read by tesseract, Enter,
// Ctrl+S. The saved markup passes
// xmllint and holds one redaction per hit; its redactions burnt into the pages, tesseract reads
// no trace of the term while the words around it stay. Each step waits for what the host prints
// or for the window it opens, never for a set time.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/XServer.h"

namespace {

// Polls until the condition holds, for at most 30 s.
bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// Three pages of large text; the term is on every page, twice on the last.
constexpr char kPages[] = R"(oxt 1
page "One"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 28
0x200D u8 0 0 0
0x1027 i32 22 text "Invoice for Harrington" f32 100 700 0 u8 0 255 255 255 0 null
0x1027 i32 16 text "Payment received" f32 100 500 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Two"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 28
0x200D u8 0 0 0
0x1027 i32 27 text "Harrington signed the lease" f32 100 700 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Three"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 28
0x200D u8 0 0 0
0x1027 i32 25 text "Copy to Harrington office" f32 100 700 0 u8 0 255 255 255 0 null
0x1027 i32 24 text "Harrington keeps the key" f32 100 500 0 u8 0 255 255 255 0 null
0x8002 text ""
)";
constexpr int kHits = 4;

class RedactionBarOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
    OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    registry = folder.Native("registry");
    Run(std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL + "'");
    std::ofstream(folder.Native("pages.oxt")) << kPages;
    Run(std::string("'") + OXU_GENERATE + "' '" + folder.Native("pages.oxt") + "' '" + folder.Native("package") + "'");
    index = folder.Native("package/Index.xdl");
    markup = folder.Native("new.xml");
  }
  void Run(const std::string& command) { ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command; }
  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = folder.Native(name);
    std::ofstream(path) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index
                        << "\"\npump 600\n" << text;
    return path;
  }
  std::string Host(const std::string& script) {
    return testsupport::CommandOutput(std::string("'") + OXU_HOST + "' --registry '" + registry + "' '" + script + "'");
  }
  // The X windows of that title, one a line.
  static std::string Windows(const std::string& title) {
    return testsupport::CommandOutput("xdotool search --name '^" + title + "$' 2>/dev/null");
  }
  // The first X window of that title once it shows; empty when none does within 20 s.
  static std::string FirstWindow(const std::string& title) {
    const std::string found = testsupport::CommandOutput("timeout 20 xdotool search --sync --name '^" + title + "$'");
    return found.substr(0, found.find('\n'));
  }
  // The middle of a window of the host's tree, by its dialog id: "X Y".
  static std::string Middle(const std::string& tree, int id) {
    std::smatch place;
    const std::regex button("BUTTON id=" + std::to_string(id) +
                            " \"[^\"]*\" \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)");
    if (!std::regex_search(tree, place, button)) return std::string();
    return std::to_string((std::stoi(place[1]) + std::stoi(place[3])) / 2) + " " +
           std::to_string((std::stoi(place[2]) + std::stoi(place[4])) / 2);
  }

  testsupport::ScratchFolder folder;
  std::string registry, index, markup;
};

TEST_F(RedactionBarOnDisplay, FindAndRedactFromTheBarRedactsEveryHitAndTheSavedBurntPagesKeepTheRest) {
  // The edit markup to start from, and where the buttons lie once the bar shows: the same window
  // size headless, with the bar chosen by the host.
  const std::string made =
      Host(Script("make.txt", "call NewMarkup\ncall SaveAsMarkupEdit \"" + markup +
                                  "\"\ncall SetOrlixXParam \"markuptoolbartype\" \"1\" 0\nwindows\n"));
  const std::string redact = Middle(made, 2693), findAndRedact = Middle(made, 2797);
  ASSERT_FALSE(redact.empty()) << made;
  ASSERT_FALSE(findAndRedact.empty()) << made;

  const std::string script =
      Script("redact.txt", "call OpenMarkupEdit \"" + markup + "\"\nexpect MarkupEditSaved 120000\n");
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("event MarkupEditLoaded") != std::string::npos; }))
      << host.Output();
  const std::string window = FirstWindow("oxu-host");
  ASSERT_FALSE(window.empty());
  // The bar shows while the first click is served, before the second arrives.
  const std::string move = "mousemove --window " + window + " ";
  ASSERT_EQ(std::system(("xdotool " + move + redact + " click 1 " + move + findAndRedact + " click 1").c_str()), 0);
  ASSERT_FALSE(FirstWindow("Find & Redact").empty()) << "Find & Redact did not open: " << host.Output();
  ASSERT_EQ(std::system("xdotool type --delay 30 Harrington && xdotool key Return"), 0);
  // The results message as it shows on the screen, read once it is drawn.
  const std::string results = FirstWindow("Redaction Results");
  ASSERT_FALSE(results.empty()) << host.Output();
  const std::string picture = folder.Native("results.png");
  std::string message;
  EXPECT_TRUE(WaitFor([&] {
    // Enlarged, tesseract reads the dialog's small type.
    const std::string photograph =
        "import -window " + results + " png:- 2>/dev/null | convert - -resize 400% '" + picture + "'";
    if (std::system(photograph.c_str()) != 0) return false;
    message = testsupport::CommandOutput("tesseract '" + picture + "' stdout 2>/dev/null");
    return message.find("created") != std::string::npos;
  })) << message;
  EXPECT_NE(message.find(std::to_string(kHits) + " "), std::string::npos) << message;
  // OK closes the message and Find & Redact with it; Ctrl+S in the viewer saves the markup.
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  ASSERT_TRUE(WaitFor([] { return Windows("Find & Redact").empty(); })) << host.Output();
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " key ctrl+s").c_str()), 0);
  ASSERT_TRUE(host.WaitForExit(60000)) << host.Output();
  EXPECT_NE(host.Output().find("event MarkupEditSaved"), std::string::npos) << host.Output();

  EXPECT_EQ(std::system(("xmllint --noout '" + markup + "'").c_str()), 0);
  const std::string redactions = testsupport::CommandOutput("grep -o '<Blockout\\b' '" + markup + "' | wc -l");
  EXPECT_EQ(std::atoi(redactions.c_str()), kHits) << testsupport::CommandOutput("cat '" + markup + "'");
  const char* kept[] = {"invoice for", "payment received", "signed the lease", "copy to", "office", "keeps the key"};
  std::string read;
  for (int page = 1; page <= 3; ++page) {
    const std::string png = folder.Native("burnt-" + std::to_string(page) + ".png");
    Run(std::string("'") + OXU_RENDER + "' '" + index + "' --page " + std::to_string(page) + " --markup '" + markup +
        "' --burn --dpi 150 -o '" + png + "'");
    read += testsupport::CommandOutput("tesseract '" + png + "' stdout 2>/dev/null");
  }
  for (char& c : read) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(read.find("harr"), std::string::npos) << read;
  EXPECT_EQ(read.find("ngton"), std::string::npos) << read;
  for (const char* words : kept) EXPECT_NE(read.find(words), std::string::npos) << words << " in " << read;
}

}  // namespace
