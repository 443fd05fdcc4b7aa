// The redaction script editor through EditScript, as a user drives it: its phrase lines, their
// order and merging, editing a selected line, regular expressions, deleting, importing a word
// list, and the XML script it writes (read by xmllint).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/CommandOutput.h"
#include "support/PaletteChoice.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CRedactScriptEditorDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Editor = CRedactScriptEditorDlg;

// Drives the script editor by queued steps and judges it by what its controls show and by the XML
// file it writes. Edit queues the steps, runs EditScript and returns the path of the file written;
// steps that read controls copy their contents out while the dialog is open, and XPath queries the
// file afterwards. Tests that open the editor end it with OK when the file matters and with Cancel
// when only the controls do. Text passes between char and char16_t one unit at a time, so paths
// given to Edit must be ASCII.
std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

class ScriptEditorTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    // Skipping here, in SetUp, keeps the test body from running as well.
    if (std::system("command -v xmllint >/dev/null") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
    Open();
    // The two reasons, parted by <|>, are the ones the phrases in the tests use.
    EXPECT_EQ(viewer->put_RedactionOption(2, com::Bstr(u"Legal<|>Privacy").Get()), S_OK);
  }
  // The editor on the script (a new one when empty), driven by the steps; the file written.
  // `chosenFile`, when given, answers the file dialog the editor's steps open (Import, or OK on a
  // new script).
  std::string Edit(const std::string& script, std::vector<Action> steps, const std::string& chosenFile = "") {
    // Answers are used in the order they are queued, so the editor's goes in before that of the
    // file dialog it opens. With no steps nothing is queued for the editor.
    if (!steps.empty()) driver.Answer(Match::Dialog(Editor::kTemplate), std::move(steps));
    if (!chosenFile.empty()) AnswerFileDialog(chosenFile);
    // The caller owns the returned string, so it is copied into `name` before it is freed.
    BSTR written = nullptr;
    EXPECT_EQ(viewer->EditScript(com::Bstr(Widen(script)).Get(), &written), S_OK);
    const std::u16string name(com::BstrView(written));
    SysFreeString(written);
    return std::string(name.begin(), name.end());
  }
  // A step that reads the phrase lines into `lines`.
  static Action ReadLines(std::vector<std::u16string>& lines) {
    // The step runs later, inside Edit, so the vector it refers to must outlive that call.
    return Action::Run([&lines](HWND dialog) {
      // Emptied first, so one vector can serve several Edit calls in a test.
      lines.clear();
      const auto count = SendDlgItemMessageW(dialog, Editor::kLines, LB_GETCOUNT, 0, 0);
      for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so a phrase read here must stay below 256 characters.
        char16_t text[256] = {};
        SendDlgItemMessageW(dialog, Editor::kLines, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
      }
    });
  }
  // Leaves the match case box, the regular expression box and the colour alone, so a phrase is
  // added with whatever the steps before it set.
  static std::vector<Action> AddPhrase(const std::u16string& phrase, const std::u16string& reason) {
    return {Action::SetText(Editor::kPhrase, phrase), Action::SetText(Editor::kReason, reason),
            Action::Click(Editor::kAdd)};
  }
  // The expression is put between single quotes for the shell, so string literals in it need
  // double quotes. Error output is merged into the value, so a failed query shows its message in
  // the failed comparison.
  std::string XPath(const std::string& file, const std::string& expression) {
    std::string value = testsupport::CommandOutput("xmllint --xpath '" + expression + "' " + file + " 2>&1");
    // xmllint ends its result with a line break, which would spoil comparison with a plain value
    // such as "3".
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
  }
  // Returns the full path, ready to be handed to Edit or XPath.
  std::string Saved(const std::string& name, const std::string& bytes) {
    testsupport::WriteBytes(folder.Native(name), bytes);
    return folder.Native(name);
  }
};

// Flattens the parts in order, so that AddPhrase's three steps can be mixed with single steps in
// one list.
std::vector<Action> Join(std::vector<std::vector<Action>> parts) {
  std::vector<Action> all;
  for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST_F(ScriptEditorTest, EqualLinesAreOneAndLinesAreOrderedByTextReasonAndColour) {
  std::vector<std::u16string> lines;
  const std::string written =
      Edit("", Join({AddPhrase(u"beta", u"Privacy"), AddPhrase(u"beta", u"Privacy"), AddPhrase(u"BETA", u"Privacy"),
                     AddPhrase(u"beta", u"Legal"), AddPhrase(u"alpha", u"Privacy"),
                     {Action::Click(Editor::kMatchCase)}, AddPhrase(u"Alpha", u"Privacy"),
                     {ReadLines(lines), Action::Click(IDOK)}}),
           folder.Native("new.xrs"));
  // Without match case "BETA" is "beta"; with it on for either, "Alpha" is a line of its own.
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"alpha", u"Alpha", u"beta", u"beta"}));
  ASSERT_EQ(written, folder.Native("new.xrs"));
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout " + written + " 2>&1"), "");
  // The file keeps the order of adding, not the sorted order of the list. The first "beta" is
  // command 1 and its repeats add nothing, so "beta" with Legal is command 2; a repeat kept as a
  // line would put Privacy there.
  EXPECT_EQ(XPath(written, "string(//RedactionCommand[2]/@comment)"), "Legal");  // "BETA" made none

  // Read back, the same phrase and reason in two colours are two lines, the colours in order.
  const std::string colours = Saved(
      "colours.xrs",
      "<RedactionScript version=\"3\"><RedactionColor red=\"0\" green=\"0\" blue=\"200\"/>"
      "<RedactionCommand comment=\"Privacy\"><SearchString string=\"gamma\"/></RedactionCommand>"
      "<RedactionColor red=\"200\" green=\"0\" blue=\"0\"/>"
      "<RedactionCommand comment=\"Privacy\"><SearchString string=\"gamma\"/></RedactionCommand>"
      "<RedactionCommand comment=\"Privacy\"><SearchString string=\"gamma\"/></RedactionCommand></RedactionScript>");
  // A colour holds for the commands after it until the next colour. The script therefore has one
  // blue "gamma" and two red ones, and the red pair becomes one line.
  std::u16string firstColourPhrase;
  Edit(colours, {ReadLines(lines), Action::Select(Editor::kLines, 0), Action::Run([&](HWND dialog) {
                   firstColourPhrase = DialogItemText(dialog, Editor::kPhrase).GetData();
                 }),
                 Action::Click(IDCANCEL)});
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"gamma", u"gamma"}));
  EXPECT_EQ(firstColourPhrase, u"gamma");
}

// A phrase added after a colour was picked from the button's palette is written in that colour.
TEST_F(ScriptEditorTest, APhraseTakesTheColourPickedFromThePalette) {
  // The file dialog's answer follows the popup's, which the pick adds while the editor runs.
  const Action answerFile = Action::Run([&](HWND) { AnswerFileDialog(folder.Native("blue.xrs")); });
  // No chosenFile is passed: Edit would queue that answer at once, ahead of the palette's, which
  // is added only while the editor runs.
  const std::string written = Edit("", Join({{testsupport::PickFromPalette(driver, Editor::kColour)},
                                             AddPhrase(u"delta", u"Privacy"), {answerFile, Action::Click(IDOK)}}));
  ASSERT_EQ(written, folder.Native("blue.xrs"));
  const std::string colour = "//RedactionColor[1]";
  EXPECT_EQ(XPath(written, "concat(" + colour + "/@red, \",\", " + colour + "/@green, \",\", " + colour + "/@blue)"),
            "0,0,255");
  // The first command after the colour element is the one drawn in it, so it must hold the phrase
  // just added.
  EXPECT_EQ(XPath(written, "string(//RedactionColor[1]/following-sibling::RedactionCommand[1]//@string)"), "delta");
}

// Three edits of one file, each starting from what the one before saved. Since the script already
// has a path, OK writes back to it and no file dialog needs an answer.
TEST_F(ScriptEditorTest, ASelectedLineIsReplacedWhenLeftOrOnOkAndAddAddsBesideIt) {
  const std::string script = Saved("two.xrs",
                                   "<RedactionScript version=\"3\">"
                                   "<RedactionCommand comment=\"Legal\"><SearchString string=\"one\"/></RedactionCommand>"
                                   "<RedactionCommand comment=\"Legal\"><SearchString string=\"two\"/></RedactionCommand>"
                                   "</RedactionScript>");
  std::vector<std::u16string> lines;
  // Add while a line is selected: a further line, the selected one unchanged.
  Edit(script, {Action::Select(Editor::kLines, 0), Action::SetText(Editor::kPhrase, u"three"),
                Action::Click(Editor::kAdd), Action::Click(IDOK)});
  EXPECT_EQ(XPath(script, "count(//RedactionCommand)"), "3");
  // Changed controls, then another line selected: the first is replaced.
  Edit(script, {Action::Select(Editor::kLines, 0), Action::SetText(Editor::kPhrase, u"uno"),
                Action::Select(Editor::kLines, 1), ReadLines(lines), Action::Click(IDOK)});
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"three", u"two", u"uno"}));
  // OK replaces the selected line too.
  Edit(script, {Action::Select(Editor::kLines, 1), Action::SetText(Editor::kPhrase, u"dos"), Action::Click(IDOK)});
  EXPECT_EQ(XPath(script, "string(//RedactionCommand[last()]/SearchString/@string)"), "dos");
  // Still three, so "two" was replaced and not kept beside "dos".
  EXPECT_EQ(XPath(script, "count(//RedactionCommand)"), "3");
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout " + script + " 2>&1"), "");
}

// The phrase has colons of its own, so reading it back shows that just the leading "regex::" is
// taken off and the rest is left whole.
TEST_F(ScriptEditorTest, ARegularExpressionIsStoredWithItsPrefixAndShownWithout) {
  const std::string written =
      Edit("", {Action::Click(Editor::kRegularExpression), Action::SetText(Editor::kPhrase, u"id:[0-9]+:end"),
                Action::Click(Editor::kAdd), Action::Click(IDOK)},
           folder.Native("regex.xrs"));
  ASSERT_EQ(written, folder.Native("regex.xrs"));
  EXPECT_EQ(XPath(written, "string(//SearchString/@string)"), "regex::id:[0-9]+:end");
  std::u16string phrase;
  bool regex = false;
  // Opens the saved file again, so the phrase and the check box come from the stored prefix and
  // not from what was typed before.
  Edit(written, {Action::Select(Editor::kLines, 0), Action::Run([&](HWND dialog) {
                   phrase = DialogItemText(dialog, Editor::kPhrase).GetData();
                   regex = IsDlgButtonChecked(dialog, Editor::kRegularExpression) == BST_CHECKED;
                 }),
                 Action::Click(IDCANCEL)});
  EXPECT_EQ(phrase, u"id:[0-9]+:end");
  EXPECT_TRUE(regex);
}

TEST_F(ScriptEditorTest, DeletingALineTakesItsColourWithIt) {
  const std::string written = Edit("", Join({AddPhrase(u"keep", u"Legal"), AddPhrase(u"drop", u"Legal"),
                                             {Action::Select(Editor::kLines, 0), Action::Click(Editor::kDelete),
                                              Action::Click(IDOK)}}),
                                   folder.Native("deleted.xrs"));
  ASSERT_EQ(written, folder.Native("deleted.xrs"));
  // One colour and one command for "keep"; a colour left behind by "drop" would make it 3.
  EXPECT_EQ(XPath(written, "count(/RedactionScript/*)"), "2");
  EXPECT_EQ(XPath(written, "local-name(/RedactionScript/*[1])"), "RedactionColor");
  EXPECT_EQ(XPath(written, "string(//SearchString/@string)"), "keep");
}

// The list scrolls across a phrase wider than itself; deleting that phrase narrows it again to the
// widest one left.
TEST_F(ScriptEditorTest, TheListIsAsWideAsItsWidestPhrase) {
  LRESULT shortExtent = 0, longExtent = 0, afterDelete = 0;
  RECT client{};
  // Makes a step that stores the list's scroll width in the given variable, so the same reading
  // can be taken at three points of one run.
  auto extent = [](LRESULT& into) {
    return Action::Run([&into](HWND dialog) {
      into = SendDlgItemMessageW(dialog, Editor::kLines, LB_GETHORIZONTALEXTENT, 0, 0);
    });
  };
  const std::u16string wide(200, u'W');
  Edit("", Join({AddPhrase(u"keep", u"Legal"), {extent(shortExtent)}, AddPhrase(wide, u"Legal"),
                 {extent(longExtent), Action::Run([&client](HWND dialog) {
                    GetClientRect(GetDlgItem(dialog, Editor::kLines), &client);
                  }),
                  Action::Select(Editor::kLines, 1), Action::Click(Editor::kDelete), extent(afterDelete),
                  Action::Click(IDCANCEL)}}));
  // Without this, the last check could pass with both extents at zero.
  EXPECT_GT(shortExtent, 0);
  EXPECT_GT(longExtent, client.right);
  EXPECT_EQ(afterDelete, shortExtent);
}

// Imports the same words as plain text, with DOS line ends and as UTF-16, and expects the same
// number of phrases from each.
TEST_F(ScriptEditorTest, AnImportedWordListAddsOnePhrasePerNonBlankLineInAnyOfItsEncodings) {
  const std::string words = "/usr/share/dict/american-english";
  if (std::system(("test -r " + words + " && command -v unix2dos >/dev/null && command -v iconv >/dev/null").c_str()))
    GTEST_SKIP() << "the wamerican word list, unix2dos (dos2unix) or iconv is missing";
  // Counts the lines with at least one character, which leaves out blank ones. The output keeps
  // its line break, so the comparison below adds one to the count.
  const std::string expected = testsupport::CommandOutput("grep -c . " + words);
  const std::string dos = folder.Native("dos.txt"), wide = folder.Native("wide.txt");
  // The two bytes printed first are the UTF-16 little-endian byte order mark, which iconv does not
  // write when UTF-16LE is named as the target.
  testsupport::CommandOutput("unix2dos -q -n " + words + " " + dos + " && (printf '\\377\\376'; iconv -f UTF-8 -t "
                             "UTF-16LE " + words + ") > " + wide);
  for (const std::string& list : {words, dos, wide}) {
    SCOPED_TRACE(list);
    LRESULT count = 0;
    std::u16string first;
    // Match case is turned on before the import, because words that differ only in case would
    // otherwise merge into one line and the count would fall short.
    Edit("", {Action::Click(Editor::kMatchCase), Action::Click(Editor::kImport), Action::Run([&](HWND dialog) {
                count = SendDlgItemMessageW(dialog, Editor::kLines, LB_GETCOUNT, 0, 0);
                char16_t text[64] = {};
                SendDlgItemMessageW(dialog, Editor::kLines, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
                first = text;
              }),
              Action::Click(IDCANCEL)},
         list);
    EXPECT_EQ(std::to_string(count) + "\n", expected);
    // A carriage return here would mean that a DOS line end was taken as part of the word.
    EXPECT_EQ(first.find(u'\r'), std::u16string::npos);
    EXPECT_EQ(first.find(u'\xFEFF'), std::u16string::npos);
  }
}

// Without user reasons only listed ones may be chosen, the first when the current one is not.
TEST_F(ScriptEditorTest, WithoutUserReasonsOnlyListedReasonsAreOffered) {
  EXPECT_EQ(viewer->put_RedactionOption(11, com::Bstr(u"false").Get()), S_OK);
  EXPECT_EQ(viewer->put_RedactionOption(6, com::Bstr(u"Unlisted").Get()), S_OK);
  LONG style = 0;
  // Starts at a value that is neither an index nor CB_ERR (-1), so a step that did not run cannot
  // pass for a result.
  LRESULT selected = -2;
  Edit("", {Action::Run([&](HWND dialog) {
              style = GetWindowLongW(GetDlgItem(dialog, Editor::kReason), GWL_STYLE);
              selected = SendDlgItemMessageW(dialog, Editor::kReason, CB_GETCURSEL, 0, 0);
            }),
            Action::Click(IDCANCEL)});
  // CBS_DROPDOWNLIST is 3 and shares a bit with CBS_DROPDOWN, which is 2, so the masked value is
  // compared with the whole constant. An editable drop-down would give 2 and fail.
  EXPECT_EQ(style & CBS_DROPDOWNLIST, static_cast<LONG>(CBS_DROPDOWNLIST));
  // Index 0 is "Legal", chosen because "Unlisted" is not among the reasons set in SetUp.
  EXPECT_EQ(selected, 0);
}

// Without steps no editor may open: an unanswered one fails the test.
TEST_F(ScriptEditorTest, AScriptThatFailsItsCheckIsNotEditedAndAnUntrustedCallerNamesNone) {
  const std::string good = Saved("good.xrs", "<RedactionScript version=\"3\"><RedactionCommand comment=\"Legal\">"
                                             "<SearchString string=\"one\"/></RedactionCommand></RedactionScript>");
  ShownErrors();
  // The bad script is tried before the untrusted mode is set, so its refusal comes from the check
  // alone.
  EXPECT_EQ(Edit(Saved("bad.xrs", "<RedactionScript version=\"3\"><Nonsense/></RedactionScript>"), {}), "");
  EXPECT_EQ(ShownErrors(), std::vector<long>{24});
  auto safety = com::ComPtr<IObjectSafety>::QueryFrom(unknown.Get());
  ASSERT_TRUE(safety);
  // The first flag says which option to change and the second gives its new value, so naming the
  // same bit in both turns it on.
  ASSERT_EQ(safety->SetInterfaceSafetyOptions(IOrlixClientXView_1::iid, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER),
            S_OK);
  // The contents are kept for comparison, since an empty result alone would not show that the file
  // was left as it was.
  const std::string before = testsupport::CommandOutput("cat " + good);
  EXPECT_EQ(Edit(good, {}), "");
  EXPECT_EQ(testsupport::CommandOutput("cat " + good), before);
}

}  // namespace
}  // namespace OXU::testing
