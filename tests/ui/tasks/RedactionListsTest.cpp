// The privacy lists and their comma-delimited file: what a saved file holds byte for byte, files
// of other encodings made by python3 and iconv, the entries each list takes and refuses, quoted
// fields, and files that are no list (too large, NUL bytes, halves of UTF-16 pairs), which
// leave the list as it was. The entry editors as the user answers them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/Modal.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/ScratchFolder.h"
#include "ui/tasks/RedactionListEditors.h"
#include "ui/tasks/RedactionListFile.h"

namespace OXU {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Editor = RedactionListEditor;

// Saves and loads the three list managers through real files in a scratch folder, then works the
// entry editors through a scripted dialog driver. The file tests share the RedactionLists fixture:
// LoadBytes rewrites list.csv there and hands it to LoadRedactionListFile, and Shown turns the
// resulting entries into display texts to compare. Most loads start from a list that already holds
// an entry, so a replaced list can be told from one left alone. The last two tests need no folder.
// In the editor test the answers must be queued before EditItem is called, since that call returns
// once its dialog has closed.
std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// Works through the common interface, so it serves all three managers, and the vector keeps list
// order, so a comparison also checks the order of the entries.
std::vector<std::u16string> Shown(const IRedactionListItemManager& list) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < list.GetCount(); ++i) lines.push_back(Text(list.GetItem(i)->GetDisplayText()));
  return lines;
}

// AddItem returns the index of a new blank entry, which SetFields then fills. A failing
// ASSERT_TRUE leaves this function but not the calling test, which goes on with the blank entry in
// the list.
template <class List>
void Fill(List& list, const std::vector<std::vector<DLString>>& entries) {
  for (const auto& fields : entries) ASSERT_TRUE(list.GetItem(list.AddItem())->SetFields(fields));
}

class RedactionLists : public ::testing::Test {
 protected:
  // The code under test takes the wide form of a path. The byte helpers, std::filesystem and the
  // shell commands take folder.Native for the same file.
  DLString Path(const std::string& leaf) { return DLString(folder.Wide(leaf).c_str()); }
  // The bytes are written with no conversion or added mark, and the string carries its own length,
  // so NUL bytes inside it reach the file. Each call overwrites the previous list.csv.
  ListFileResult LoadBytes(const std::string& bytes, IRedactionListItemManager& list) {
    testsupport::WriteBytes(folder.Native("list.csv"), bytes);
    return LoadRedactionListFile(Path("list.csv"), list);
  }
  testsupport::ScratchFolder folder;
};

TEST_F(RedactionLists, AnEmptyListIsTheMarkAloneAndReadsBack) {
  RedactionListEmailManager list;
  ASSERT_TRUE(SaveRedactionListFile(Path("empty.csv"), list));
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("empty.csv")), "\xFF\xFE");
  // The entry is put in before the load so that a count of 0 proves the load emptied the list. An
  // already empty list would pass even if the load did nothing.
  Fill(list, {{u"left@mail.org"}});
  EXPECT_EQ(LoadRedactionListFile(Path("empty.csv"), list), ListFileResult::kLoaded);
  EXPECT_EQ(list.GetCount(), 0);
  Fill(list, {{u"left@mail.org"}});
  EXPECT_EQ(LoadBytes("", list), ListFileResult::kLoaded) << "a file of no bytes";
  EXPECT_EQ(list.GetCount(), 0);
}

// Our own file is UTF-16LE with a mark and bare line feeds; python3 writes UTF-8 with a mark and
// DOS line ends, iconv turns ours into UTF-16BE and UTF-32 (the mark goes along). All read alike.
TEST_F(RedactionLists, EveryEncodingReadsLikeOurOwnFile) {
  // The shell returns 0 only if both tools are found. Without them there is nothing to compare, so
  // the test is skipped rather than failed.
  if (std::system("command -v iconv >/dev/null && command -v python3 >/dev/null") != 0)
    GTEST_SKIP() << "iconv or python3 is missing";
  RedactionListNameManager names;
  // Five fields for each name, with empty ones at the start, middle and end. The accented letters
  // matter: a wrongly chosen encoding could still get plain ASCII right.
  Fill(names, {{u"Dr", u"Ann", u"", u"Lee", u""}, {u"", u"Jos\u00E9", u"", u"N\u00FA\u00F1ez", u"Jr"}});
  ASSERT_TRUE(SaveRedactionListFile(Path("ours.csv"), names));
  // The literal is split after \xFE because D is a hex digit and would otherwise be read as part
  // of the escape. The length 6 is given because the text holds NUL bytes, at which a plain
  // literal would end.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("ours.csv")).substr(0, 6), std::string("\xFF\xFE" "D\0r\0", 6));
  const std::string ours = folder.Native("ours.csv");
  // The doubled backslashes leave the escapes for python3 to decode, so the command line itself
  // stays ASCII. The first iconv command names the byte order, so the mark is converted like any
  // other character. The second names plain UTF-16 and takes the order from the mark.
  const std::string commands[] = {
      "python3 -c \"open('" + folder.Native("utf8.csv") +
          "','w',encoding='utf-8-sig',newline='\\r\\n').write('Dr,Ann,,Lee,\\n,Jos\\u00e9,,N\\u00fa\\u00f1ez,Jr\\n')\"",
      "iconv -f UTF-16LE -t UTF-16BE '" + ours + "' > '" + folder.Native("utf16be.csv") + "'",
      "iconv -f UTF-16 -t UTF-32 '" + ours + "' > '" + folder.Native("utf32.csv") + "'",
  };
  for (const std::string& command : commands) ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // A new list for each file, so entries read from one encoding cannot stand in for those another
  // failed to give.
  for (const char* leaf : {"ours.csv", "utf8.csv", "utf16be.csv", "utf32.csv"}) {
    RedactionListNameManager read;
    EXPECT_EQ(LoadRedactionListFile(Path(leaf), read), ListFileResult::kLoaded) << leaf;
    EXPECT_EQ(Shown(read), (std::vector<std::u16string>{u"Dr Ann Lee", u"Jos\u00E9 N\u00FA\u00F1ez Jr"})) << leaf;
  }
}

TEST_F(RedactionLists, EachListTakesItsOwnLinesAndRefusesTheRest) {
  // A name line needs five fields with at least one filled, a telephone line needs groups of 3, 3
  // and 4 digits, and an e-mail line is a single field. "no at sign" is taken: loading does not
  // apply the address rule that the e-mail editor does.
  const struct {
    const char* line;
    int list;  // 0 names, 1 e-mail, 2 telephone
    bool taken;
    const char16_t* shown;
  } cases[] = {
      {"Dr,Ann,,Lee,", 0, true, u"Dr Ann Lee"},
      {"Ann,Lee", 0, false, nullptr},
      {",,,,", 0, false, nullptr},
      {"555,123,4567", 2, true, u"(555) 123-4567"},
      {",123,4567", 2, false, nullptr},
      {"55,123,4567", 2, false, nullptr},
      {"555,12a,4567", 2, false, nullptr},
      {"555,123", 2, false, nullptr},
      {"no at sign", 1, true, u"no at sign"},
      {"a@b.org,x", 1, false, nullptr},
  };
  for (const auto& c : cases) {
    RedactionListNameManager names;
    RedactionListEmailManager emails;
    RedactionListUSPhoneManager phones;
    IRedactionListItemManager* lists[] = {&names, &emails, &phones};
    IRedactionListItemManager& list = *lists[c.list];
    // One entry is there before each load. A taken line must replace it, leaving just the new
    // text, and a refused line must leave the count at 1.
    const int kept = list.AddItem();
    list.GetItem(kept)->SetFields(c.list == 0 ? std::vector<DLString>{u"", u"", u"", u"Kept", u""}
                                  : c.list == 1 ? std::vector<DLString>{u"kept@mail.org"}
                                                : std::vector<DLString>{u"999", u"999", u"9999"});
    const ListFileResult result = LoadBytes(std::string(c.line) + "\n", list);
    if (c.taken) {
      EXPECT_EQ(result, ListFileResult::kLoaded) << c.line;
      EXPECT_EQ(Shown(list), std::vector<std::u16string>{c.shown}) << c.line;
    } else {
      EXPECT_EQ(result, ListFileResult::kBadLine) << c.line;
      EXPECT_EQ(list.GetCount(), 1) << "the list as it was: " << c.line;
    }
  }
  RedactionListNameManager names;
  // The repeat is dropped without failing the load, and the first spelling stays: "Ann Lee", not
  // "ANN lee". The last line has no line feed and still counts.
  ASSERT_EQ(LoadBytes(",Ann,,Lee,\n,ANN,,lee,\n,Bo,,Lee,", names), ListFileResult::kLoaded);
  EXPECT_EQ(Shown(names), (std::vector<std::u16string>{u"Ann Lee", u"Bo Lee"})) << "letter case aside, a repeat";
  // A line feed at the very end closes the last line and adds no empty one. The empty line between
  // two entries has no fields, and that refuses the whole file.
  EXPECT_EQ(LoadBytes(",Ann,,Lee,\n\n,Bo,,Lee,\n", names), ListFileResult::kBadLine) << "an empty line inside";
}

// Fields with commas or quotes are written quoted and read back whole; files written without
// quoting read as before, a quote inside a field being text.
TEST_F(RedactionLists, QuotedFieldsKeepTheirCommasAndQuotes) {
  RedactionListNameManager names;
  Fill(names, {{u"", u"Ann, \"Nan\"", u"", u"O\"Neil", u""}});
  ASSERT_TRUE(SaveRedactionListFile(Path("quoted.csv"), names));
  RedactionListNameManager read;
  ASSERT_EQ(LoadRedactionListFile(Path("quoted.csv"), read), ListFileResult::kLoaded);
  std::vector<DLString> fields;
  read.GetItem(0)->GetFields(fields);
  // An ASSERT, because the next lines index into the vector.
  ASSERT_EQ(fields.size(), 5u);
  EXPECT_EQ(Text(fields[1]), u"Ann, \"Nan\"");
  EXPECT_EQ(Text(fields[3]), u"O\"Neil");
  // The second field gets outer quotes for its comma, and its own quotes are doubled. The fourth
  // has no comma and is quoted for its quote alone. Empty fields are written bare.
  EXPECT_EQ(Text(JoinRedactionListFields(fields)), u",\"Ann, \"\"Nan\"\"\",,\"O\"\"Neil\",");
  // A quote opens a quoted field only as the field's first character, so b"c is plain text. The
  // comma at the end of the first line yields a third, empty field. Text after a closing quote, or
  // a quote never closed, refuses the line. An empty line splits into no fields, not into one
  // empty field.
  const struct {
    const char16_t* line;
    bool split;
    std::vector<std::u16string> fields;
  } cases[] = {
      {u"a,b\"c,", true, {u"a", u"b\"c", u""}},
      {u"\"a,b\",c", true, {u"a,b", u"c"}},
      {u"\"x\"y", false, {}},
      {u"\"open,", false, {}},
      {u"", true, {}},
  };
  for (const auto& c : cases) {
    std::vector<DLString> split;
    EXPECT_EQ(SplitRedactionListLine(DLString(c.line), split), c.split) << Text(DLString(c.line)).size();
    // What a refused split leaves in the vector is not checked.
    if (!c.split) continue;
    std::vector<std::u16string> texts;
    for (const DLString& field : split) texts.push_back(Text(field));
    EXPECT_EQ(texts, c.fields);
  }
}

// Files that are no list leave the list as it was, whatever they hold.
TEST_F(RedactionLists, FilesThatAreNoListKeepTheList) {
  RedactionListEmailManager list;
  Fill(list, {{u"kept@mail.org"}});
  EXPECT_EQ(LoadBytes(std::string(4096, '\0'), list), ListFileResult::kBadLine) << "NUL bytes";
  // Mark, D800, D800, line feed: 2 + 2 + 2 + 2 = 8 bytes. D800 is a first half and needs a second
  // half after it, which neither has here.
  EXPECT_EQ(LoadBytes(std::string("\xFF\xFE\x00\xD8\x00\xD8\n\x00", 8), list), ListFileResult::kBadLine)
      << "halves of surrogate pairs";
  const std::string large = folder.Native("large.csv");
  testsupport::WriteBytes(large, "a@b.org\n");
  // Grows the 8-byte file to 100 MiB, the added part reading as zeros. NUL bytes would give
  // kBadLine, so kTooLarge shows that the size decides.
  std::filesystem::resize_file(large, 100u << 20);
  EXPECT_EQ(LoadRedactionListFile(Path("large.csv"), list), ListFileResult::kTooLarge);
  EXPECT_EQ(LoadRedactionListFile(Path("missing.csv"), list), ListFileResult::kUnreadable);
  EXPECT_EQ(LoadRedactionListFile(DLString(folder.Wide("").c_str()), list), ListFileResult::kUnreadable)
      << "a folder";
  // One check after five refused loads: had any of them cleared or changed the list, it would show
  // here.
  EXPECT_EQ(Shown(list), std::vector<std::u16string>{u"kept@mail.org"});
  // A file that cannot be written is reported, and the one there stays.
  EXPECT_FALSE(SaveRedactionListFile(Path("missing/list.csv"), list));
  testsupport::WriteBytes(folder.Native("old.csv"), "old");
  EXPECT_TRUE(SaveRedactionListFile(Path("old.csv"), list));
  // The old content is gone entirely. The length is 2 bytes of mark, 13 characters of 2 bytes and
  // a line feed of 2: 2 + 26 + 2 = 30.
  EXPECT_EQ(testsupport::ReadBytes(folder.Native("old.csv")), std::string("\xFF\xFEk\0e\0p\0t\0@\0m\0a\0i\0l\0.\0o\0r\0g\0\n\0", 30));
}

// Something must stand before the @, between it and a dot, and after that dot. A second @ or a
// further dot at the end does not spoil an address that already has these. A failure prints the
// length because a UTF-16 string cannot be streamed.
TEST(RedactionListEntries, TheEmailEditorsRuleForAnAddress) {
  const struct {
    const char16_t* address;
    bool accepted;
  } cases[] = {
      {u"a@b.c", true},  {u"@b.c", false}, {u"a@.c", false},    {u"a@b", false},
      {u"a@b.", false},  {u"ab.c", false}, {u"a@b.c@d", true},  {u"a@bc.d.", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsAcceptableEmailAddress(c.address), c.accepted) << Text(c.address).size();
}

// The editors as the user answers them: the e-mail editor trims, takes blanks as Cancel and
// refuses a bad address with its message; the telephone editor refuses a short group; the name
// editor does not take five empty parts; Cancel changes nothing.
TEST(RedactionListEntries, TheEditorsTakeOnlyWhatTheyShould) {
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  std::vector<std::u16string> messages;
  // Queues the answer for one message box and keeps its text, read from control 0xFFFF. It is
  // called after the editor's answer is queued, as the box opens from the editor.
  const auto message = [&] {
    driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                         char16_t text[256] = {};
                                                         GetDlgItemTextW(box, 0xFFFF, text, 256);
                                                         messages.push_back(text);
                                                       }),
                                                       Action::Click(IDOK)});
  };

  RedactionListEmailManager emails;
  const int e = emails.AddItem();
  // The first address has no dot after its @, so OK brings up the message and the editor stays
  // open. The second SetText therefore works on the same dialog.
  driver.Answer(Match::Dialog(Editor::kEmailTemplate), {Action::SetText(Editor::kAddress, u"  x@y  "), Action::Click(IDOK),
                                                        Action::SetText(Editor::kAddress, u" ann@mail.org "),
                                                        Action::Click(IDOK)});
  message();
  EXPECT_TRUE(emails.EditItem(e));
  EXPECT_EQ(Text(emails.GetItem(e)->address), u"ann@mail.org");
  driver.Answer(Match::Dialog(Editor::kEmailTemplate), {Action::SetText(Editor::kAddress, u"   "), Action::Click(IDOK)});
  EXPECT_FALSE(emails.EditItem(e)) << "blanks alone are Cancel";
  EXPECT_EQ(Text(emails.GetItem(e)->address), u"ann@mail.org");

  RedactionListUSPhoneManager phones;
  const int p = phones.AddItem();
  // The exchange of two digits is refused, and the corrected one is typed into the same dialog.
  // The other two groups are not entered again, so they must have stayed.
  driver.Answer(Match::Dialog(Editor::kPhoneTemplate),
                {Action::SetText(Editor::kAreaCode, u"555"), Action::SetText(Editor::kExchange, u"12"),
                 Action::SetText(Editor::kLineNumber, u"4567"), Action::Click(IDOK),
                 Action::SetText(Editor::kExchange, u"123"), Action::Click(IDOK)});
  message();
  EXPECT_TRUE(phones.EditItem(p));
  EXPECT_EQ(Text(phones.GetItem(p)->GetDisplayText()), u"(555) 123-4567");

  RedactionListNameManager names;
  const int n = names.AddItem();
  // The first OK meets five empty parts and must leave the dialog open for the name that follows.
  // It shows no message: the texts collected at the end come from the other two editors.
  driver.Answer(Match::Dialog(Editor::kNameTemplate),
                {Action::Click(IDOK), Action::SetText(Editor::kLastName, u"Lee"), Action::Click(IDOK)});
  EXPECT_TRUE(names.EditItem(n));
  EXPECT_EQ(Text(names.GetItem(n)->GetDisplayText()), u"Lee");
  driver.Answer(Match::Dialog(Editor::kNameTemplate), {Action::SetText(Editor::kLastName, u"Kim"), Action::Click(IDCANCEL)});
  EXPECT_FALSE(names.EditItem(n));
  // The list has one entry, at index 0. No answer is queued here, so the call has to return false
  // without opening an editor.
  EXPECT_FALSE(names.EditItem(7)) << "no such entry";
  EXPECT_EQ(Text(names.GetItem(n)->GetDisplayText()), u"Lee");
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"The email address is not valid.", u"Invalid phone number."}));
  EXPECT_EQ(driver.PendingAnswers(), 0u);
}

}  // namespace
}  // namespace OXU
