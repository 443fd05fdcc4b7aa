// The script of the privacy choices, entity by entity: the colour first, one search per kind,
// the "sp_" macros and the un-redaction of each listed address and number, one name search per
// distinct name, and listed texts that the pattern language takes literally.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/tools/RedactionScriptEntities.h"
#include "ui/tasks/PrivacyRedactionScript.h"

namespace OXU {
namespace {

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// One line per entity: "colour r g b", "search TERM", "macro NAME=BODY", "unredact TERM".
std::vector<std::u16string> Lines(const PrivacyRedactionSettings& choices, const DLString& reason = u"Privacy") {
  // The entities are flattened into text in script order, so one vector comparison checks their
  // kinds, terms and sequence together. The properties that do not appear in the text are checked
  // on the way, through the expectations inside the loop.
  CRedactionScriptBuilder script;
  BuildPrivacyRedactionScript(choices, 0x0000FF, reason, script);
  std::vector<std::u16string> lines;
  for (int i = 0; i < script.GetEntityCount(); ++i) {
    CRedactionEntity* entity = script.GetEntity(i);
    DLString term;
    bool wholeWord = false, matchCase = false, pattern = false;
    // The entity's kind is found by trying one conversion after another; the first that gives a
    // non-null pointer decides how the line is written.
    if (auto* command = entity->AsRedactionCommand()) {
      EXPECT_EQ(command->GetTermCount(), 1);
      command->GetTerm(0, term, wholeWord, matchCase, pattern);
      // Whatever the choice, a privacy search must be a plain term with the three options off. The
      // pattern meaning comes from the term's own text, such as \[ssn], and not from the pattern
      // flag.
      EXPECT_FALSE(wholeWord || matchCase || pattern);
      EXPECT_EQ(Text(command->GetComment()), Text(reason));
      lines.push_back(u"search " + Text(term));
    } else if (auto* macro = entity->AsMacroDefinition()) {
      EXPECT_FALSE(macro->regex);
      lines.push_back(u"macro " + Text(macro->GetName()) + u"=" + Text(macro->GetDefinition()));
    } else if (auto* unredact = entity->AsUnRedactionCommand()) {
      unredact->GetTerm(0, term, wholeWord);
      // Here the rule is the reverse of the searches: an un-redaction has to match whole words.
      EXPECT_TRUE(wholeWord);
      lines.push_back(u"unredact " + Text(term));
    } else if (entity->GetType() == kRedactionColorType) {
      // Only the presence and place of the colour are recorded, not its value.
      lines.push_back(u"colour");
    }
  }
  return lines;
}

// The social security search is on in default settings, so it has to be switched off to get an
// empty starting point. The tests' exact lists rely on the other kinds being off by default.
PrivacyRedactionSettings Nothing() {
  PrivacyRedactionSettings choices;
  choices.ssn = false;
  return choices;
}

TEST(PrivacyRedactionScript, EachKindIsOneSearch) {
  PrivacyRedactionSettings choices = Nothing();
  choices.ssn = true;
  EXPECT_EQ(Lines(choices), (std::vector<std::u16string>{u"colour", u"search \\[ssn]"}));
  // Revealing the last four digits swaps the search term for the reveal4 form; it does not add a
  // second search. The searches come out in the builder's order, whatever order the choices were
  // set in.
  choices.revealLastFour = true;
  choices.phone = choices.email = choices.dateOfBirth = true;
  EXPECT_EQ(Lines(choices), (std::vector<std::u16string>{u"colour", u"search \\[ssn_reveal4]", u"search \\[usphone]",
                                                         u"search \\[email]", u"search \\[dob]"}));
}

TEST(PrivacyRedactionScript, ListedAddressesAndNumbersBecomeTheirMacrosAndAnUnredaction) {
  PrivacyRedactionSettings choices = Nothing();
  choices.email = choices.phone = true;
  choices.useEmailExceptions = choices.usePhoneExceptions = true;
  for (const char16_t* address : {u"ann@mail.org", u"no-at-sign", u"a@b@c.org", u"\\[email]@x.org"})
    choices.emailExceptions.GetItem(choices.emailExceptions.AddItem())->SetFields({address});
  choices.phoneExceptions.GetItem(choices.phoneExceptions.AddItem())->SetFields({u"555", u"123", u"4567"});
  // The same macro names are defined again for every listed address, so the two definitions have
  // to stand directly before the un-redaction they serve. Phone precedes email here although both
  // were switched on together, and a kind's exceptions follow its own search.
  EXPECT_EQ(Lines(choices),
            (std::vector<std::u16string>{
                u"colour", u"search \\[usphone]", u"macro sp_usphone_areacode=555", u"macro sp_usphone_front=123",
                u"macro sp_usphone_back=4567", u"unredact \\[specific_usphone]", u"search \\[email]",
                u"macro sp_email_front=ann", u"macro sp_email_back=mail.org", u"unredact \\[specific_email]",
                u"macro sp_email_front=a", u"macro sp_email_back=b@c.org", u"unredact \\[specific_email]",
                u"macro sp_email_front=\\'\\'[email]", u"macro sp_email_back=x.org", u"unredact \\[specific_email]"}));
  // A filled list counts only while both its own switch and its kind are on. The email list drops
  // out through its switch, the phone list because phone itself is off, though usePhoneExceptions
  // is still true.
  choices.useEmailExceptions = false;
  choices.phone = false;
  EXPECT_EQ(Lines(choices), (std::vector<std::u16string>{u"colour", u"search \\[email]"}));
}

TEST(PrivacyRedactionScript, EveryDistinctNameIsOneNameSearch) {
  // The rows fix the typed syntax. A bar separates alternatives and becomes a space, so "Jon|John"
  // gives "Jon John"; an alternative that contains a space is quoted. The space before the last
  // name stays even if that name is empty, hence the trailing one after Marie. Five empty parts
  // give an empty text, without the "name:a:" prefix.
  const struct {
    const char16_t* parts[5];
    const char16_t* text;
  } cases[] = {
      {{u"Dr", u"John", u"", u"Smith", u""}, u"name:a:Dr,John Smith"},
      {{u"", u"", u"", u"Smith", u"Jr"}, u"name:a:,Smith,Jr"},
      {{u"", u"Jon|John", u"", u"Lee", u""}, u"name:a:Jon John Lee"},
      {{u"", u"Mary Ann|Marie", u"", u"", u""}, u"name:a:\"Mary Ann\" Marie "},
      {{u"", u"", u"", u"", u""}, u""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(TypedNameSearchText(c.parts[0], c.parts[1], c.parts[2], c.parts[3], c.parts[4])), c.text);

  PrivacyRedactionSettings choices = Nothing();
  choices.name = true;
  choices.prefix = u"Dr";
  choices.first = u"John";
  choices.last = u"Smith";
  choices.useNamesList = true;
  // The first listed name differs from the typed one only in case, so it must not produce a second
  // search. The second shows how listed parts differ from typed ones: the bar in "Jon|Jo" is kept,
  // and the comma in "Lee, Jr" turns into a space, which leaves two spaces and calls for quotes.
  for (const std::vector<DLString>& name : {std::vector<DLString>{u"dr", u"JOHN", u"", u"smith", u""},
                                            std::vector<DLString>{u"", u"Jon|Jo", u"", u"Lee, Jr", u""}})
    choices.names.GetItem(choices.names.AddItem())->SetFields(name);
  EXPECT_EQ(Lines(choices), (std::vector<std::u16string>{u"colour", u"search name:a:Dr,John Smith",
                                                         u"search name:a:Jon|Jo \"Lee  Jr\""}))
      << "the listed name like the typed one searches once; a listed part is literal";
  // The name choice governs the typed parts and the list alike, so both disappear although
  // useNamesList is still set.
  choices.name = false;
  EXPECT_EQ(Lines(choices), (std::vector<std::u16string>{u"colour"})) << "no list without the name";
}

}  // namespace
}  // namespace OXU
