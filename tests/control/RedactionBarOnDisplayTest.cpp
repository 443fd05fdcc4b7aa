// Redacting through the redaction tools bar in oxu-host on a private X display, as a new user
// would, for a name and for the e-mail and SSN macros with a reason: a click on the task bar's
// "Redact", a click on the bar's Find & Redact, the term typed with real key events and Enter,
// the results message photographed and read by tesseract, Enter, Ctrl+S. The saved markup passes
// xmllint and holds one redaction per hit; its redactions burnt into the pages, tesseract reads
// no trace of the term while the words around it stay. Each step waits for what the host prints
// or for the window it opens, never for a set time.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace {

using testsupport::WaitFor;

// What tesseract reads in a picture enlarged four times, which the dialogs' small type needs.
std::string ReadEnlarged(const std::string& picture) {
  return testsupport::CommandOutput("convert '" + picture + "' -resize 400% png:- | tesseract - stdout 2>/dev/null");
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

// Three pages of e-mail addresses and social security numbers among other words; the last line
// of the first page and the first of the second hold the two halves of a number, broken after a
// hyphen. Find & Redact lets a hit run on into the next page, and the first page's text runs on
// into the second's after that hyphen, so the number is one hit of two redactions, one a page.
constexpr char kPrivacyPages[] = R"(oxt 1
page "One"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 28
0x200D u8 0 0 0
0x1027 i32 34 text "Write to ann.lee@example.org today" f32 100 700 0 u8 0 255 255 255 0 null
0x1027 i32 32 text "Employee SSN 123-45-6789 on file" f32 100 550 0 u8 0 255 255 255 0 null
0x1027 i32 37 text "Copy bob.king@example.net and the key" f32 100 400 0 u8 0 255 255 255 0 null
0x1027 i32 20 text "Overflow SSN 456-78-" f32 100 100 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Two"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 28
0x200D u8 0 0 0
0x1027 i32 19 text "9012 continues here" f32 100 780 0 u8 0 255 255 255 0 null
0x1027 i32 29 text "Visitor 234-56-7890 signed in" f32 100 700 0 u8 0 255 255 255 0 null
0x1027 i32 32 text "Manager carl.diaz@corp.com calls" f32 100 550 0 u8 0 255 255 255 0 null
0x8002 text ""
page "Three"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 28
0x200D u8 0 0 0
0x1027 i32 27 text "Tenant 345-67-8901 moved in" f32 100 700 0 u8 0 255 255 255 0 null
0x1027 i32 26 text "Public words stay readable" f32 100 550 0 u8 0 255 255 255 0 null
0x8002 text ""
)";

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
    markup = folder.Native("new.xml");
  }
  // The package of the pages, written by oxu-generate from their source.
  void Generate(const char* pages) {
    std::ofstream(folder.Native("pages.oxt")) << pages;
    Run(std::string("'") + OXU_GENERATE + "' '" + folder.Native("pages.oxt") + "' '" + folder.Native("package") + "'");
    index = folder.Native("package/Index.xdl");
  }
  void Run(const std::string& command) { ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command; }
  std::string Script(const std::string& name, const std::string& text) {
    const std::string path = folder.Native(name);
    std::ofstream(path) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index
                        << "\"\nexpect FileLoaded 900000\npump 600\n" << text;
    return path;
  }
  std::string Host(const std::string& script) {
    return testsupport::CommandOutput(std::string("'") + OXU_HOST + "' --registry '" + registry + "' '" + script + "'");
  }
  // The first X window of that title once it shows and the host rests, so that what is typed
  // next reaches it; empty when none came.
  static std::string FirstWindow(const std::string& title) { return testsupport::WaitForWindowReady("^" + title + "$"); }
  // True once no X window of that title is left.
  static bool Gone(const std::string& title) { return testsupport::WaitUntilNoWindowNamed("^" + title + "$"); }
  // The middle of a window of the host's tree, by its dialog id: "X Y".
  static std::string Middle(const std::string& tree, int id) {
    std::smatch place;
    const std::regex button("BUTTON id=" + std::to_string(id) +
                            " \"[^\"]*\" \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)");
    if (!std::regex_search(tree, place, button)) return std::string();
    return std::to_string((std::stoi(place[1]) + std::stoi(place[3])) / 2) + " " +
           std::to_string((std::stoi(place[2]) + std::stoi(place[4])) / 2);
  }

  // oxu-host on the X display, showing the package with a new edit markup; where the task bar's
  // "Redact" and the redaction bar's buttons lie is read from the same window headless.
  // `parameters`: script lines that run before the markup opens.
  void StartRedacting(const std::string& parameters = std::string()) {
    const std::string made =
        Host(Script("make.txt", "call NewMarkup\ncall SaveAsMarkupEdit \"" + markup +
                                    "\"\ncall SetOrlixXParam \"markuptoolbartype\" \"1\" 0\nwindows\n"));
    redact = Middle(made, 2693), findAndRedact = Middle(made, 2797), byScripts = Middle(made, 2798);
    ASSERT_FALSE(redact.empty()) << made;
    ASSERT_FALSE(findAndRedact.empty()) << made;
    ASSERT_FALSE(byScripts.empty()) << made;
    // The host waits for the save as long as the test may take on a loaded machine.
    const std::string script =
        Script("redact.txt", parameters + "call OpenMarkupEdit \"" + markup + "\"\nexpect MarkupEditSaved 900000\n");
    host = std::make_unique<testsupport::ChildProgram>(
        std::vector<std::string>{OXU_HOST, "--x11", "--registry", registry, script});
    ASSERT_TRUE(host->Started());
    ASSERT_TRUE(WaitFor([&] { return host->Output().find("event MarkupEditLoaded") != std::string::npos; }))
        << host->Output();
    window = FirstWindow("oxu-host");
    ASSERT_FALSE(window.empty());
    move = "mousemove --window " + window + " ";
  }
  // A click at a place of a dialog given in its template's units (of a template `width` x
  // `height` units).
  static int ClickInDialog(const std::string& dialog, int x, int y, int width = 292, int height = 109) {
    const std::string click = "sh -c 'eval $(xdotool getwindowgeometry --shell " + dialog + ") && xdotool mousemove --window " +
                              dialog + " $((WIDTH * " + std::to_string(x) + " / " + std::to_string(width) +
                              ")) $((HEIGHT * " + std::to_string(y) + " / " + std::to_string(height) + ")) click 1'";
    return std::system(click.c_str());
  }
  // The results message of a redaction reads `expected` redactions as tesseract reads it, and
  // its picture passes pngcheck; Enter closes it.
  void ResultsRead(const std::string& what, int expected) {
    const std::string results = FirstWindow("Redaction Results");
    ASSERT_FALSE(results.empty()) << what << ": " << host->Output();
    std::string message;
    const std::string picture = screen.Settled([&](const std::string& shot) {
      message = ReadEnlarged(shot);
      return message.find("created") != std::string::npos;
    }, results);
    EXPECT_FALSE(picture.empty()) << message;
    EXPECT_NE(message.find(std::to_string(expected) + " "), std::string::npos) << what << ": " << message;
    EXPECT_EQ(std::system(("pngcheck -q '" + picture + "'").c_str()), 0) << picture;
    ASSERT_EQ(std::system("xdotool key Return"), 0);
  }
  // The bar's Find & Redact: the term typed where the dialog opens, the reason typed into its
  // box (at 162, 63 to 285, 75) unless the last one carries over, then the Redact button (125,
  // 88 to 175, 102): Enter in the reason box does not redact.
  void FindAndRedactWith(const std::string& term, bool typeReason, int expected) {
    ASSERT_EQ(std::system(("xdotool " + move + findAndRedact + " click 1").c_str()), 0);
    const std::string dialog = FirstWindow("Find & Redact");
    ASSERT_FALSE(dialog.empty()) << "Find & Redact did not open: " << host->Output();
    ASSERT_EQ(std::system(("xdotool type --delay 30 '" + term + "'").c_str()), 0);
    if (typeReason) {
      ASSERT_EQ(ClickInDialog(dialog, 220, 69), 0);
      ASSERT_EQ(std::system("xdotool type --delay 30 Privacy"), 0);
    }
    ASSERT_EQ(ClickInDialog(dialog, 150, 95), 0);
    ASSERT_NO_FATAL_FAILURE(ResultsRead(term, expected));
    ASSERT_TRUE(Gone("Find & Redact")) << host->Output();
  }
  // Ctrl+S in the viewer saves the markup, which passes xmllint.
  void Save() {
    ASSERT_EQ(std::system(("xdotool windowfocus --sync " + window + " key ctrl+s").c_str()), 0);
    ASSERT_TRUE(host->WaitForExit()) << host->Output();
    EXPECT_NE(host->Output().find("event MarkupEditSaved"), std::string::npos) << host->Output();
    EXPECT_EQ(std::system(("xmllint --noout '" + markup + "'").c_str()), 0);
  }
  // How many elements of the saved markup the XPath expression counts.
  int CountInMarkup(const std::string& path) {
    return std::atoi(testsupport::CommandOutput("xmllint --xpath 'count(" + path + ")' '" + markup + "'").c_str());
  }
  // What tesseract reads on the package's first `pages` pages with the saved markup burnt in,
  // in lower case.
  std::string ReadBurntPages(int pages) {
    std::string read;
    for (int page = 1; page <= pages; ++page) {
      const std::string png = folder.Native("burnt-" + std::to_string(page) + ".png");
      Run(std::string("'") + OXU_RENDER + "' '" + index + "' --page " + std::to_string(page) + " --markup '" + markup +
          "' --burn --dpi 150 -o '" + png + "'");
      read += testsupport::CommandOutput("tesseract '" + png + "' stdout 2>/dev/null");
    }
    for (char& c : read) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return read;
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string registry, index, markup;
  std::unique_ptr<testsupport::ChildProgram> host;
  std::string window, move, redact, findAndRedact, byScripts;
};

TEST_F(RedactionBarOnDisplay, FindAndRedactFromTheBarRedactsEveryHitAndTheSavedBurntPagesKeepTheRest) {
  Generate(kPages);
  ASSERT_NO_FATAL_FAILURE(StartRedacting());
  // The bar shows while the first click is served, before the second arrives.
  ASSERT_EQ(std::system(("xdotool " + move + redact + " click 1 " + move + findAndRedact + " click 1").c_str()), 0);
  ASSERT_FALSE(FirstWindow("Find & Redact").empty()) << "Find & Redact did not open: " << host->Output();
  ASSERT_EQ(std::system("xdotool type --delay 30 Harrington && xdotool key Return"), 0);
  // The results message as it shows on the screen, read once it is drawn.
  const std::string results = FirstWindow("Redaction Results");
  ASSERT_FALSE(results.empty()) << host->Output();
  std::string message;
  EXPECT_FALSE(screen.Settled([&](const std::string& shot) {
    message = ReadEnlarged(shot);
    return message.find("created") != std::string::npos;
  }, results).empty()) << message;
  EXPECT_NE(message.find(std::to_string(kHits) + " "), std::string::npos) << message;
  // OK closes the message and Find & Redact with it; Ctrl+S in the viewer saves the markup.
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  ASSERT_TRUE(Gone("Find & Redact")) << host->Output();
  ASSERT_NO_FATAL_FAILURE(Save());

  const std::string redactions = testsupport::CommandOutput("grep -o '<Blockout\\b' '" + markup + "' | wc -l");
  EXPECT_EQ(std::atoi(redactions.c_str()), kHits) << testsupport::CommandOutput("cat '" + markup + "'");
  const char* kept[] = {"invoice for", "payment received", "signed the lease", "copy to", "office", "keeps the key"};
  const std::string read = ReadBurntPages(3);
  EXPECT_EQ(read.find("harr"), std::string::npos) << read;
  EXPECT_EQ(read.find("ngton"), std::string::npos) << read;
  for (const char* words : kept) EXPECT_NE(read.find(words), std::string::npos) << words << " in " << read;
}

// How many hits grep -oE finds of a shipped search macro's expression, in grep's extended form,
// in the text that a command writes.
int GrepHits(const std::string& command, const std::string& macro) {
  std::string expression = testsupport::CommandOutput("xmllint --xpath 'string(//" + macro + ")' '" OXU_MACROS "'");
  expression = std::regex_replace(expression, std::regex(R"(\(\?:)"), "(");
  expression = std::regex_replace(expression, std::regex(R"(\\d)"), "[0-9]");
  return std::atoi(testsupport::CommandOutput(command + " | grep -oE '" + expression + "' | wc -l").c_str());
}

// The package's page texts (UTF-16, one file a page, each ending where its page's text ends)
// one after the other, as a search that runs on over page breaks reads them.
std::string PageTexts(const std::string& package) {
  return "{ for page in '" + package + "'/page*.txt; do iconv -f UTF-16LE -t UTF-8 \"$page\"; done; echo; }";
}

// Find & Redact from the bar for the e-mail and the SSN macros with the reason "Privacy" (typed
// once, then carried to the next dialog), each typed with real key events: each results message, photographed (its picture passes pngcheck),
// reads as many redactions as grep finds hits over the page texts; then Redact Using Scripts with
// the one script of the scripts folder checked. Ctrl+S saves a markup that passes xmllint with one
// redaction per hit, each with the reason; burnt into the pages, they leave tesseract no address,
// no number and not the script's word, while the words around stay.
TEST_F(RedactionBarOnDisplay, FindAndRedactOfTheEmailAndSsnMacrosRedactsEveryHitWithTheReason) {
  OXU_NEED_PROGRAM("pngcheck", "pngcheck");
  OXU_NEED_PROGRAM("iconv", "libc-bin");
  Generate(kPrivacyPages);
  const std::string package = folder.Native("package");
  const int emails = GrepHits(PageTexts(package), "email"), numbers = GrepHits(PageTexts(package), "ssn");
  ASSERT_EQ(emails, 3);
  ASSERT_EQ(numbers, 4);
  // The folder of redaction scripts: one that redacts "Public", and a file that is no script.
  const std::string scripts = folder.Native("scripts");
  std::filesystem::create_directories(scripts);
  std::ofstream(scripts + "/public.xrs") << "<RedactionScript version=\"3\"><RedactionCommand comment=\"Privacy\">"
                                            "<SearchString string=\"Public\"/></RedactionCommand></RedactionScript>\n";
  std::ofstream(scripts + "/notes.txt") << "not a script\n";
  ASSERT_NO_FATAL_FAILURE(StartRedacting("call SetOrlixXParam \"redactionscriptsdirectory\" \"" + scripts + "\" 0\n"));
  ASSERT_EQ(std::system(("xdotool " + move + redact + " click 1").c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(FindAndRedactWith("\\[email]", true, emails));
  ASSERT_NO_FATAL_FAILURE(FindAndRedactWith("\\[ssn]", false, numbers));
  // Redact Using Scripts lists the folder's script alone; its box checked (at the left of the
  // list's first row, 7, 18 of the template's 260 x 150 units), Redact (86, 129 to 139, 143).
  ASSERT_EQ(std::system(("xdotool " + move + byScripts + " click 1").c_str()), 0);
  const std::string manager = FirstWindow("Redact Using Scripts");
  ASSERT_FALSE(manager.empty()) << "Redact Using Scripts did not open: " << host->Output();
  ASSERT_EQ(ClickInDialog(manager, 12, 24, 260, 150), 0);
  ASSERT_EQ(ClickInDialog(manager, 112, 136, 260, 150), 0);
  ASSERT_NO_FATAL_FAILURE(ResultsRead("the script", 1));
  ASSERT_TRUE(Gone("Redact Using Scripts")) << host->Output();
  ASSERT_NO_FATAL_FAILURE(Save());

  // One redaction a hit, and one more for the number's half on the second page; the script's.
  const int redactions = emails + numbers + 1 + 1;
  EXPECT_EQ(CountInMarkup("//*[local-name()=\"Blockout\"]"), redactions)
      << testsupport::CommandOutput("cat '" + markup + "'");
  EXPECT_EQ(CountInMarkup("//*[local-name()=\"Blockout\"][@comment=\"Privacy\"]"), redactions)
      << testsupport::CommandOutput("grep -o '<Blockout [^>]*>' '" + markup + "'");
  const std::string read = ReadBurntPages(3);
  for (const char* gone : {"@", "ann.lee", "bob.king", "carl.diaz", "example", "corp.com", "public", "456", "9012"})
    EXPECT_EQ(read.find(gone), std::string::npos) << gone << " in " << read;
  EXPECT_FALSE(std::regex_search(read, std::regex("[0-9]{3}.?[0-9]{2}.?[0-9]{4}"))) << read;
  for (const char* words :
       {"write to", "employee", "on file", "visitor", "signed in", "tenant", "readable", "overflow ssn", "continues here"})
    EXPECT_NE(read.find(words), std::string::npos) << words << " in " << read;
}

// A PDF that draws an address in two show operations, the part after the "@" in the bold face
// from where the first part ends, converted to a package: Find & Redact "\[email]" finds that
// address as one hit, as many hits as grep finds in pdftotext's text of the PDF, and the burnt
// page shows no part of either address while the words around them stay.
TEST_F(RedactionBarOnDisplay, FindAndRedactFindsAnAddressDrawnInTwoRunsThatMeetAsOneHit) {
  OXU_NEED_PROGRAM("pngcheck", "pngcheck");
  OXU_NEED_PROGRAM("pdftotext", "poppler-utils");
  const std::string pdf = folder.Native("two-runs.pdf");
  Run("python3 '" OXU_TWO_RUN_ADDRESS "' '" + pdf + "'");
  const int emails = GrepHits("pdftotext '" + pdf + "' -", "email");
  ASSERT_EQ(emails, 2);
  Run(std::string("'") + OXU_CONVERT + "' '" + pdf + "' '" + folder.Native("package") + "'");
  index = folder.Native("package/Index.xdl");
  ASSERT_NO_FATAL_FAILURE(StartRedacting());
  ASSERT_EQ(std::system(("xdotool " + move + redact + " click 1").c_str()), 0);
  ASSERT_NO_FATAL_FAILURE(FindAndRedactWith("\\[email]", true, emails));
  ASSERT_NO_FATAL_FAILURE(Save());

  // The address of two runs is one hit of one redaction, over both runs.
  EXPECT_EQ(CountInMarkup("//*[local-name()=\"Blockout\"]"), emails) << testsupport::CommandOutput("cat '" + markup + "'");
  const std::string read = ReadBurntPages(1);
  for (const char* gone : {"@", "ann", "lee", "example", "bob.king", ".net", ".org"})
    EXPECT_EQ(read.find(gone), std::string::npos) << gone << " in " << read;
  for (const char* words : {"write to", "today", "copy", "now", "public words stay readable"})
    EXPECT_NE(read.find(words), std::string::npos) << words << " in " << read;
}

}  // namespace
