// Redaction scripts: the text form and the XML form as users and older versions write them,
// validation, writing (checked by xmllint), page lists, and the log records of a run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "foundation/LogManager.h"
#include "foundation/LogWalker.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/RedactionScriptLogEvents.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "../model/MarkupFakes.h"

namespace {

using namespace OXU;

// The conversion runs on a temporary copy that lives until the std::string has been built, so the
// argument stays unchanged and the result owns its bytes.
std::string Utf8(const DLString& text) { return std::string(DLString(text).ToMultiByte(false, DLString::EncUTF8)); }

// Holds a builder with the outcome of its one read. The flags start at -1, so a test that expects
// 0 also proves that the read wrote them.
struct Script {
  CRedactionScriptBuilder builder;
  int32_t flags = -1;
  bool read = false;
};

// Takes raw bytes, not decoded text: byte-order marks and damaged or foreign encodings reach
// ReadScriptFile unchanged, since the reader tells the form and the encoding from them.
void ReadText(Script& script, const std::string& text) {
  testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("script.txt"), text);
  script.read = script.builder.ReadScriptFile(DLString(folder.Wide("script.txt").c_str()), script.flags);
}

// Goes past the file and its byte decoding, straight to the XML form. The text is handed over by
// c_str(), so it ends at the first NUL.
void ReadXml(Script& script, const std::u16string& xml) {
  script.read = script.builder.ReadXmlScriptString(DLString(xml.c_str()), script.flags);
}

// Follows one file through the text form. The first line is ignored because directives are
// case-sensitive and no command is open yet; inside a command the same "!REDACT!" is taken as a
// term. A definition takes exactly one line, so the line after it is dropped, and a rasters
// directive takes no terms. That leaves four entities: command, macro, command, rasters.
TEST(RedactionScriptText, DirectivesCommandsAndMacros) {
  Script script;
  ReadText(script,
           "!REDACT! shouting is no directive\n"
           "!redact!\n"
           "  John Smith \n"
           "!REDACT!\n"
           "!define!ssn\n"
           "###-##-####\n"
           "ignored after the definition\n"
           "!redact!Privacy\n"
           "secret word\n"
           "!redactallrasters! rest ignored\n"
           "not a term\n");
  ASSERT_TRUE(script.read);
  EXPECT_EQ(script.flags, 0);
  ASSERT_EQ(script.builder.GetEntityCount(), 4);

  CRedactionCommand* first = script.builder.GetEntity(0)->AsRedactionCommand();
  ASSERT_NE(first, nullptr);
  // A directive with nothing after it gives a comment of one space, not an empty one.
  EXPECT_EQ(Utf8(first->GetComment()), " ");
  ASSERT_EQ(first->GetTermCount(), 2);
  DLString term;
  bool wholeWord = true, matchCase = true, isPattern = true;
  EXPECT_TRUE(first->GetTerm(0, term, wholeWord, matchCase, isPattern));
  EXPECT_EQ(Utf8(term), "John Smith");
  // All three started as true, so this shows that GetTerm writes them and that terms of the text
  // form are plain.
  EXPECT_FALSE(wholeWord || matchCase || isPattern);
  first->GetTerm(1, term, wholeWord, matchCase, isPattern);
  EXPECT_EQ(Utf8(term), "!REDACT!");
  // An index one past the end fails and also empties the term, so the caller is not left with the
  // text of the previous call.
  EXPECT_FALSE(first->GetTerm(2, term, wholeWord, matchCase, isPattern));
  EXPECT_EQ(term.GetLength(), 0);

  CMacroDefinition* macro = script.builder.GetEntity(1)->AsMacroDefinition();
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(Utf8(macro->GetName()), "ssn");
  EXPECT_EQ(Utf8(macro->GetDefinition()), "###-##-####");
  // Set for a macro from the text form; one read back from XML in the writing test below has it
  // false.
  EXPECT_TRUE(macro->simpleOnly);

  EXPECT_EQ(Utf8(script.builder.GetEntity(2)->AsRedactionCommand()->GetComment()), "Privacy");
  EXPECT_NE(script.builder.GetEntity(3)->AsRedactAllRasters(), nullptr);
}

// Separates two kinds of failure: no directive at all is a format error, while a command without
// terms is a missing parameter. In both the builder stays empty, so the incomplete command is not
// kept.
TEST(RedactionScriptText, FilesWithoutUsableDirectives) {
  struct Case {
    const char* text;
    int32_t flags;
  } cases[] = {
      {"", INVALID_SCRIPT_FORMAT},
      {"just words\nand more\n", INVALID_SCRIPT_FORMAT},
      {"!redact! no terms follow\n", MISSING_PARAMETER},
  };
  for (const Case& c : cases) {
    Script script;
    ReadText(script, c.text);
    EXPECT_FALSE(script.read) << c.text;
    EXPECT_EQ(script.flags, c.flags) << c.text;
    EXPECT_EQ(script.builder.GetEntityCount(), 0);
  }
  // A file that does not exist gives the same flag as one without directives, so the flag alone
  // cannot tell the two apart.
  Script missing;
  missing.read = missing.builder.ReadScriptFile(DLString(u"/nonexistent/script.txt"), missing.flags);
  EXPECT_FALSE(missing.read);
  EXPECT_EQ(missing.flags, INVALID_SCRIPT_FORMAT);
}

// The text form in every encoding the search language reads gives the same terms, the words of
// any script among them: UTF-8 with and without its byte-order mark, UTF-16 in either byte order
// with one, and any of the three line ends.
TEST(RedactionScriptText, EveryEncodingGivesTheSameTerms) {
  // Mixes the three line ends, and the clef lies outside the basic plane: it takes a surrogate
  // pair in UTF-16 and four bytes in UTF-8, so a reader that handles units one by one would damage
  // it.
  const std::u16string text = u"!redact! Names\nMüller\n渋谷区\r\nחבר\r𝄞 clef\n";
  const std::string utf8 = Utf8(DLString(text.c_str()));
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  for (char16_t c : text) {
    // Little-endian puts the low byte first: ü, U+00FC, becomes FC 00 here and 00 FC in the other
    // string.
    le += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    be += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
  }
  const std::vector<std::string> expected = {"Müller", "渋谷区", "חבר", "𝄞 clef"};
  for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8, le, be}) {
    Script script;
    ReadText(script, bytes);
    ASSERT_TRUE(script.read);
    EXPECT_EQ(script.flags, 0);
    ASSERT_EQ(script.builder.GetEntityCount(), 1);
    CRedactionCommand* command = script.builder.GetEntity(0)->AsRedactionCommand();
    EXPECT_EQ(Utf8(command->GetComment()), "Names");
    std::vector<std::string> terms;
    for (int i = 0; i < command->GetTermCount(); ++i) {
      DLString term;
      bool wholeWord = false, matchCase = false, isPattern = false;
      command->GetTerm(i, term, wholeWord, matchCase, isPattern);
      terms.push_back(Utf8(term));
    }
    EXPECT_EQ(terms, expected);
  }
}

// A file is XML when its first markup is an element, after a byte-order mark, white space, the
// declaration and comments; anything else is the text form, whatever its lines hold later.
TEST(RedactionScriptFile, TheFormIsToldByTheFirstMarkup) {
  // A hex escape runs on through every hex digit after it; the "l" that follows is none, so \xBC
  // ends where it should. A letter from a to f there would need a split literal.
  const std::string xml = "<RedactionScript><RedactionCommand><SearchString string=\"M\xC3\xBCller\"/>"
                          "</RedactionCommand></RedactionScript>";
  std::string utf16 = "\xFF\xFE";
  // Every character is ASCII, so a zero byte after each one gives little-endian UTF-16 that agrees
  // with the mark in front.
  for (char c : std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><RedactionScript><RedactionCommand>"
                            "<SearchString string=\"Kitchen\"/></RedactionCommand></RedactionScript>"))
    utf16 += {c, '\0'};
  // The last two cases hold markup but begin with a directive, one after a mark and one after an
  // empty line. They stay in the text form, and their markup lines come out as literal terms.
  struct Case {
    const char* what;
    std::string bytes;
    const char* firstTerm;  // of the first command
  } cases[] = {
      {"XML", xml, "Müller"},
      {"XML after its mark, declaration and comments",
       "\xEF\xBB\xBF \n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a -->\n<!-- b -->\n" + xml, "Müller"},
      {"XML in UTF-16", utf16, "Kitchen"},
      {"XML in a declared encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><RedactionScript><RedactionCommand>"
       "<SearchString string=\"M\xFCller\"/></RedactionCommand></RedactionScript>", "Müller"},
      {"text after its mark", "\xEF\xBB\xBF!redact! x\n<b>\n", "<b>"},
      {"text with markup in its lines", "\n!redact! <RedactionScript>\n<RedactionScript/>\n", "<RedactionScript/>"},
  };
  for (const Case& c : cases) {
    Script script;
    ReadText(script, c.bytes);
    ASSERT_TRUE(script.read) << c.what;
    EXPECT_EQ(script.flags, 0) << c.what;
    CRedactionCommand* command = script.builder.GetEntity(0)->AsRedactionCommand();
    ASSERT_NE(command, nullptr) << c.what;
    DLString term;
    bool wholeWord = false, matchCase = false, isPattern = false;
    command->GetTerm(0, term, wholeWord, matchCase, isPattern);
    EXPECT_EQ(Utf8(term), c.firstTerm) << c.what;
  }
}

// An XML script that is not well formed is refused whole with the parser's warning naming the
// file and the line: none of the commands before the damage is kept.
TEST(RedactionScriptFile, AnXmlScriptNotWellFormedIsRefused) {
  const struct {
    const char* what;
    const char* bytes;
    int line;
  } cases[] = {
      {"missing its closing tag", "<RedactionScript>\n<RedactionCommand><SearchString string=\"a\"/></RedactionCommand>\n", 3},
      {"cut in an element", "<RedactionScript>\n<RedactionCommand>\n<SearchString string=\"a\"/>\n<Redact", 4},
      {"an end tag that is not its element's", "<RedactionScript><RedactAllRasters></RedactionScript>", 1},
      {"after its mark", "\xEF\xBB\xBF<RedactionScript><RedactAllRasters/>", 1},
  };
  for (const auto& c : cases) {
    testsupport::ScratchFolder folder;
    testsupport::WriteBytes(folder.Native("script.xml"), c.bytes);
    // The list is reached through a global accessor, so warnings left by earlier reads would
    // otherwise spoil the count of one below.
    GetWarningList().Clear();
    CRedactionScriptBuilder builder;
    int32_t flags = 0;
    EXPECT_FALSE(builder.ReadScriptFile(DLString(folder.Wide("script.xml").c_str()), flags)) << c.what;
    EXPECT_EQ(flags, INVALID_XML_FORMAT) << c.what;
    EXPECT_EQ(builder.GetEntityCount(), 0) << c.what;
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_EQ(warnings[0].kind, 31);
    EXPECT_EQ(Utf8(warnings[0].message), "XML parsing error around line #: " + std::to_string(c.line) +
                                             " in file: " + folder.Native("script.xml"))
        << c.what;
  }
  // The same as a string.
  CRedactionScriptBuilder builder;
  int32_t flags = 0;
  EXPECT_FALSE(builder.ReadXmlScriptString(DLString(u"<RedactionScript><RedactAllRasters/>"), flags));
  EXPECT_EQ(flags, INVALID_XML_FORMAT);
  EXPECT_EQ(builder.GetEntityCount(), 0);
  // Drops the warning of the string read, so that it does not reach the tests that follow.
  GetWarningList().Clear();
}

// Element names match in any case and the version may be missing. An unknown element is skipped
// beside a known one, but a script holding nothing else is refused. Version "0x4" is refused with
// 0x108, which the log test below shows written as INVALID_XML_FORMAT and FUTURE_FORMAT.
TEST(RedactionScriptXml, RootsAndVersions) {
  struct Case {
    const char16_t* xml;
    int32_t flags;
    int entities;
  } cases[] = {
      {u"<Other><RedactAllRasters/></Other>", 0xC, 0},
      {u"<RedactionScript version=\"0x4\"><RedactAllRasters/></RedactionScript>", 0x108, 0},
      {u"<RedactionScript version=\"3\"><RedactAllRasters/></RedactionScript>", 0, 1},
      {u"<redactionscript><redactallrasters/><Unknown/></redactionscript>", 0, 1},
      {u"<RedactionScript><Unknown/></RedactionScript>", INVALID_XML_FORMAT, 0},
      {u"<RedactionScript", INVALID_XML_FORMAT, 0},
  };
  for (const Case& c : cases) {
    Script script;
    ReadXml(script, c.xml);
    EXPECT_EQ(script.flags, c.flags) << Utf8(DLString(c.xml));
    EXPECT_EQ(script.builder.GetEntityCount(), c.entities) << Utf8(DLString(c.xml));
    // In these cases a read succeeds exactly when at least one entity was kept.
    EXPECT_EQ(script.read, c.entities > 0);
  }
}

// Faulty entities do not stop a read: they are left out, their flags gather, and the rest is kept.
// Six of the nine top-level elements remain here; the page list "none", the region without bounds
// and the macro without a name are dropped. Later indexes move up accordingly, so entity 4 is the
// page list with empty text.
TEST(RedactionScriptXml, EntitiesAndTheirReadingRules) {
  Script script;
  ReadXml(script,
          u"<RedactionScript version=\"3\">"
          u"<RedactionCommand comment=\"c\"><SearchString string=\"[0-9]\" matchWholeWord=\"true\"/>"
          u"<SearchString string=\"\" matchWholeWord=\"true\"/><Other string=\"x\"/>"
          u"<SearchString string=\"Alpha\" matchWholeWord=\"TRUE\" matchCase=\"True\"/>"
          u"<SearchString string=\"beta\" matchWholeWord=\"yes\" matchCase=\"1\"/></RedactionCommand>"
          u"<UnRedactionCommand><Anything string=\"gamma\" matchWholeWord=\"True\"/></UnRedactionCommand>"
          u"<RedactionColor red=\"300\" green=\"0x10\" blue=\"7\"/>"
          u"<RedactionZone left=\"0.5\" right=\"0.1\" top=\"0,25\" pages=\"1,3-5\"/>"
          u"<RedactPages pages=\"none\"/>"
          u"<RedactPages pages=\"\"/>"
          u"<LimitRedactionRegion/>"
          u"<LimitRedactionRegion><region><top>1</top><bottom>0.5</bottom><left>0</left><right>1</right></region>"
          u"</LimitRedactionRegion>"
          u"<MacroDefinition name=\"\">x</MacroDefinition>"
          u"</RedactionScript>");
  ASSERT_TRUE(script.read) << script.flags;
  // The flags are bits gathered over the whole script, so a successful read can still carry some.
  // The first comes from "[0-9]", which asks for whole words but reads as a pattern; its
  // whole-word setting is cleared.
  EXPECT_EQ(script.flags, OVERWROTE_MATCH_WHOLE_WORD | MISSING_PARAMETER | INVALID_PARAMETER);
  ASSERT_EQ(script.builder.GetEntityCount(), 6);

  CRedactionCommand* command = script.builder.GetEntity(0)->AsRedactionCommand();
  // Five children give three terms: the one with an empty string and the one named Other are
  // skipped.
  ASSERT_EQ(command->GetTermCount(), 3);
  // "TRUE" and "True" both count as true, while "yes" and "1" count as false, as does a missing
  // attribute.
  struct Term {
    const char* text;
    bool wholeWord, matchCase;
  } terms[] = {{"[0-9]", false, false}, {"Alpha", true, true}, {"beta", false, false}};
  for (int i = 0; i < 3; ++i) {
    DLString text;
    bool wholeWord = false, matchCase = false, isPattern = true;
    command->GetTerm(i, text, wholeWord, matchCase, isPattern);
    EXPECT_EQ(Utf8(text), terms[i].text);
    EXPECT_EQ(wholeWord, terms[i].wholeWord) << terms[i].text;
    EXPECT_EQ(matchCase, terms[i].matchCase) << terms[i].text;
    // Even "[0-9]" is not marked as a pattern by the XML reader, although its text looks like one.
    EXPECT_FALSE(isPattern);
  }
  DLString unTerm;
  bool unWhole = false;
  // The child is named Anything and is still taken as a term: the name is not checked here, unlike
  // in a redaction command.
  ASSERT_TRUE(script.builder.GetEntity(1)->AsUnRedactionCommand()->GetTerm(0, unTerm, unWhole));
  EXPECT_EQ(Utf8(unTerm), "gamma");
  EXPECT_TRUE(unWhole);

  const CRedactionColor* colour = script.builder.GetEntity(2)->AsRedactionColor();
  // Only the low eight bits of a colour are kept, without an error: 300 - 256 = 44. Hexadecimal
  // text is read too, so "0x10" gives 16.
  EXPECT_EQ(colour->red, 44);
  EXPECT_EQ(colour->green, 16);
  EXPECT_EQ(colour->blue, 7);

  CRedactionZone* zone = script.builder.GetEntity(3)->AsRedactionZone();
  ASSERT_NE(zone, nullptr);
  // A zone also answers as a page list, so code that tells entities apart must ask for the zone
  // first or it will treat a zone as whole pages.
  EXPECT_NE(zone->AsRedactPages(), nullptr);
  EXPECT_EQ(zone->AsRedactionCommand(), nullptr);
  // The script gives left 0.5 and right 0.1; the edges are put in order. The missing bottom
  // becomes 0, and the decimal comma in "0,25" is read as a point.
  EXPECT_FLOAT_EQ(zone->left, 0.1f);
  EXPECT_FLOAT_EQ(zone->right, 0.5f);
  EXPECT_FLOAT_EQ(zone->bottom, 0.0f);
  EXPECT_FLOAT_EQ(zone->top, 0.25f);

  // Empty page text means every page, and the list holds zero-based indexes: 0 to 2 for a document
  // of three.
  const CRedactPages* everyPage = script.builder.GetEntity(4)->AsRedactPages();
  EXPECT_EQ(everyPage->GetPages().GetLength(), 0);
  std::vector<int> pages;
  everyPage->GetPageList(3, pages);
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2}));

  const CLimitRedactionRegion* region = script.builder.GetEntity(5)->AsLimitRedactionRegion();
  EXPECT_FLOAT_EQ(region->bottom, 0.5f);
  EXPECT_FLOAT_EQ(region->top, 1.0f);
  EXPECT_TRUE(region->regionSet);
}

// Page text counts from 1, the resulting list from 0, sorted and without duplicates. A reversed
// range is accepted, and numbers outside the document are dropped: "0,2,9" on five pages leaves
// only page 2, index 1.
TEST(RedactionScriptXml, PageLists) {
  struct Case {
    const char16_t* pages;
    int pageCount;
    std::vector<int> indexes;
  } cases[] = {
      {u"3-1", 5, {0, 1, 2}}, {u"0,2,9", 5, {1}}, {u"", 2, {0, 1}}, {u"2,2,1", 4, {0, 1}},
  };
  for (const Case& c : cases) {
    CRedactPages pages;
    ASSERT_TRUE(pages.SetPages(DLString(c.pages)));
    std::vector<int> out;
    pages.GetPageList(c.pageCount, out);
    EXPECT_EQ(out, c.indexes) << Utf8(DLString(c.pages));
  }
  CRedactPages refused;
  EXPECT_FALSE(refused.SetPages(DLString(u"none")));
  // The refused text is replaced by a marker, which then yields no pages; leaving the text empty
  // would instead select every page.
  EXPECT_EQ(Utf8(refused.GetPages()), "Invalid");
  // Starts with an entry, so an empty result proves that the list is cleared and not just left
  // alone.
  std::vector<int> out{7};
  refused.GetPageList(3, out);
  EXPECT_TRUE(out.empty());
}

// A closed bracket pair makes a pattern, and so does a backslash with an ordinary character after
// it; an open bracket or backslashes at the end do not. The literals double each backslash: the
// sixth text is "a" with two of them, false, and the seventh adds a "b", which makes it true.
TEST(RedactionScriptXml, IsRegexSearchText) {
  struct Case {
    const char16_t* text;
    bool pattern;
  } cases[] = {{u"", false},        {u"[abc]", true},  {u"[abc", false}, {u"a\\d", true},
               {u"ends\\", false},  {u"a\\\\", false}, {u"a\\\\b", true}, {u"plain words", false}};
  for (const Case& c : cases) EXPECT_EQ(IsRegexSearchText(DLString(c.text)), c.pattern) << Utf8(DLString(c.text));
}

// The script written to a file, checked by xmllint, and read back.
TEST(RedactionScriptWriting, WrittenScriptsPassXmllintAndReadBack) {
  // The whole test is skipped without the tool, the read-back part included.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint (libxml2-utils) is missing";
  testsupport::ScratchFolder folder;
  const DLString path(folder.Wide("script.xml").c_str());

  // A script without entities can be written, but reading it back fails because nothing is kept
  // from it.
  CRedactionScriptBuilder empty;
  EXPECT_EQ(empty.WriteXmlScript(path), 0);
  const std::string emptyText = testsupport::ReadBytes(folder.Native("script.xml"));
  EXPECT_NE(emptyText.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
  EXPECT_NE(emptyText.find("version=\"3\""), std::string::npos);
  int32_t flags = -1;
  EXPECT_FALSE(CRedactionScriptBuilder().ReadScriptFile(path, flags));

  CRedactionScriptBuilder builder;
  auto* command = builder.CreateEntity(kRedactionCommandZoneType)->AsRedactionCommandZone();
  // The ampersand and the angle brackets must be escaped by the writer, or neither xmllint nor the
  // reader would accept the file.
  command->SetComment(DLString(u"Privacy & <law>"));
  command->AddTerm(DLString(u"oxu::\\#\\#\\#"), false, true, true);
  command->SetRelation({0.5f, 0.25f, 0.1f, 0.0f, kCornerUR, kCornerLR});
  auto* macro = builder.CreateEntity(kMacroDefinitionType)->AsMacroDefinition();
  macro->SetName(DLString(u"m"));
  macro->SetDefinition(DLString(u"  spaced  "));
  macro->regex = true;
  macro->subExpression = 3;
  builder.CreateEntity(kRedactionZonePeekThroughType)->AsRedactionZonePeekThrough()->SetZone(0.5f, 0, 0, 1, DLString(u"2"), true);
  builder.CreateEntity(kLimitRedactionRegionType);
  builder.CreateEntity(kRedactionDrawEdgesType)->AsRedactionDrawEdges()->drawEdges = false;
  // An index out of range and a type number that creates nothing both give null; neither adds an
  // entity, as the count of five after reading back confirms.
  EXPECT_EQ(builder.GetEntity(99), nullptr);
  EXPECT_EQ(builder.CreateEntity(12), nullptr);
  ASSERT_EQ(builder.WriteXmlScript(path), 0);
  // Error output is merged into the captured text, so an empty string means that xmllint had no
  // complaint.
  EXPECT_EQ(testsupport::CommandOutput("xmllint --noout '" + folder.Native("script.xml") + "' 2>&1"), "");

  CRedactionScriptBuilder read;
  ASSERT_TRUE(read.ReadScriptFile(path, flags));
  EXPECT_EQ(flags, 0);
  ASSERT_EQ(read.GetEntityCount(), 5);
  const CRedactionCommandZone* zone = read.GetEntity(0)->AsRedactionCommandZone();
  EXPECT_EQ(Utf8(zone->GetComment()), "Privacy & <law>");
  EXPECT_EQ(zone->GetRelation().searchCorner, kCornerUR);
  EXPECT_EQ(zone->GetRelation().redactCorner, kCornerLR);
  EXPECT_FLOAT_EQ(zone->GetRelation().height, 0.25f);
  const CMacroDefinition* readMacro = read.GetEntity(1)->AsMacroDefinition();
  EXPECT_EQ(Utf8(readMacro->GetDefinition()), "  spaced  ");
  EXPECT_TRUE(readMacro->regex);
  // The 3 set above does not survive the round trip, although the regex setting beside it does.
  EXPECT_EQ(readMacro->subExpression, 0);
  EXPECT_FALSE(readMacro->simpleOnly);
  EXPECT_FALSE(read.GetEntity(4)->AsRedactionDrawEdges()->drawEdges);
  // No bounds were set before writing, yet the entity reads back as set; a region element without
  // bounds would have been dropped by the reader.
  EXPECT_TRUE(read.GetEntity(3)->AsLimitRedactionRegion()->regionSet);

  // An invalid script writes nothing; a read-only target is refused.
  builder.CreateEntity(kRedactionZoneType)->AsRedactionZone()->SetPages(DLString(u"1"));
  // The new zone has pages but was never given a rectangle. The check comes before the file is
  // created, so no other.xml is left behind.
  EXPECT_EQ(builder.WriteXmlScript(DLString(folder.Wide("other.xml").c_str())), MISSING_PARAMETER);
  EXPECT_FALSE(std::filesystem::exists(folder.Native("other.xml")));
  // Index 5 is the zone just added after the five valid entities. Without its removal, the writes
  // below would fail on the missing parameter and never reach the file errors they test.
  EXPECT_TRUE(builder.RemoveAt(5));
  ::chmod(folder.Native("script.xml").c_str(), 0444);
  // A privileged user can write to the file whatever its mode says, so the refusal is expected
  // only where access() confirms it.
  if (::access(folder.Native("script.xml").c_str(), W_OK) != 0) {
    EXPECT_EQ(builder.WriteXmlScript(path), CANNOT_WRITE_FILE);
  }
  // The writer does not create missing folders.
  EXPECT_EQ(builder.WriteXmlScript(DLString(folder.Wide("missing/dir/x.xml").c_str())), CANNOT_WRITE_FILE);

  DLString text;
  EXPECT_EQ(builder.WriteXmlScriptString(text), 0);
  // The string form declares UTF-16, to match its 16-bit characters, where the file form declares
  // UTF-8.
  EXPECT_EQ(text.Find(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"), 0);
}

// The records live as long as their objects, so the braces shape the log: records opened and
// closed while the run is open are nested in it, and the errors go into the run's own data.
TEST(RedactionScriptLog, RecordsAndReaders) {
  markuptest::LoggingOn logging;
  {
    CFindAndRedactScript_RunScriptFromString_LogEvent run;
    {
      CFindAndRedactScript_MacroDefinition_LogEvent macro(DLString(u"m"), DLString(u"x"));
      macro.AddCount(5);
    }
    { CFindAndRedactScript_RedactionColor_LogEvent colour(255, 128, 0); }
    // Zero adds nothing, so the text checked below comes from the second call alone: two names,
    // each ended by a line break.
    LogScriptErrors(0);
    LogScriptErrors(0x108);
  }
  // Just the run stands at the top level; the macro and colour records are found under its
  // LogEvents element.
  EXPECT_EQ(logging.EventNames(), (std::vector<std::string>{"FindAndRedactScript_RunScriptFromString"}));
  {
    CLogManagerAccessor log;
    EXPECT_EQ(Utf8(log->GetDocument().GetChild(0)->FindChild(u"Data")->GetChildValue(u"errors", true)),
              "INVALID_XML_FORMAT\nFUTURE_FORMAT\n");
    const CXMLElement* inner = log->GetDocument().GetChild(0)->FindChild(u"LogEvents");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Utf8(inner->GetChild(0)->FindChild(u"Data")->GetChildValue(u"count")), "5");
    const CXMLElement* group = inner->GetChild(1)->FindChild(u"Data")->FindChild(u"redactioncolor");
    // The three values are joined without separators: 255, 128 and 0 give "2551280".
    EXPECT_EQ(Utf8(group->GetChildValue(u"red")) + Utf8(group->GetChildValue(u"green")) +
                  Utf8(group->GetChildValue(u"blue")),
              "2551280");
  }
  {
    CFindAndRedactScript_RedactionCommand_LogEvent command(DLString(), DLString(u"h"), DLString(), DLString(u"term"),
                                                           true, true);
  }
  CLogManagerAccessor log;
  // The run is record 0 and this command is record 1. Its data is replaced by two values only, so
  // that reading it shows what happens to those that are absent.
  CXMLElement* event = log->GetDocument().GetChild(1);
  event->FindChild(u"Data")->Clear();
  event->FindChild(u"Data")->AddChild(u"stringToAdd", u"term");
  event->FindChild(u"Data")->AddChild(u"matchWholeWord", u"True");
  CLogWalker walker(log->GetDocument());
  ASSERT_TRUE(walker.MoveTo(1));
  // The comment and both switches start with the opposite of what is expected: an absent comment
  // must come back empty and an absent matchCase false, not keep what the caller had.
  DLString comment(u"x"), hyperlink, logNote, term;
  bool wholeWord = false, matchCase = true;
  CFindAndRedactScript_RedactionCommand_LogEvent::ReadEvent(&walker, comment, hyperlink, logNote, term, wholeWord,
                                                            matchCase);
  EXPECT_EQ(Utf8(term), "term");
  EXPECT_EQ(comment.GetLength(), 0);
  EXPECT_TRUE(wholeWord);
  EXPECT_FALSE(matchCase);
}

}  // namespace

// A recorded zone names its pages as 1-based numbers and ranges; any other page text leaves the
// zone without pages or rectangle, so that playback does not redact where it cannot say.
TEST(RedactionZonePagesTest, APageListOfNumbersAndRangesOnlySetsTheZone) {
  // Stricter than SetPages in the page list test above: there "3-1" and a list holding 0 are
  // accepted, here both are refused. Spaces around items and an empty text are still valid.
  struct Case {
    const char16_t* pages;
    bool valid;
  } const cases[] = {{u"1-3,5", true}, {u"2", true}, {u"", true}, {u" 4 , 6-7", true}, {u"1-3,x", false},
                     {u"3-1", false}, {u"0", false}, {u"1,,2", false}, {u"-2", false}, {u"1-", false}};
  for (const Case& c : cases) {
    CRedactionZone zone;
    EXPECT_EQ(ParsePageList(zone, DLString(c.pages)), c.valid) << Utf8(DLString(c.pages));
    // A refused text is replaced by the invalid marker, so the zone itself records the failure.
    EXPECT_EQ(zone.GetPages().EqualsNoCase(CRedactPages::kInvalidPages), !c.valid);
    CRedactionZone placed;
    placed.SetZone(0.6f, 0.1f, 0.2f, 0.5f, DLString(c.pages), true);
    // SetZone takes right first and left third. With refused pages the rectangle stays at zero,
    // although the numbers given were valid.
    EXPECT_EQ(placed.right, c.valid ? 0.6f : 0.0f) << Utf8(DLString(c.pages));
    EXPECT_EQ(placed.left, c.valid ? 0.2f : 0.0f);
  }
}
