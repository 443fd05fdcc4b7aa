// The key table against a CSV of index, name, default and form written once from the key list
// of the control's documentation; lookups by name, the slots without a key, defaults replaced
// and registered again.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/services/ParameterKeyTable.h"

namespace OXU {
namespace {

// Widens byte by byte, which is right for ASCII text only.
DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

// Keeps the low byte of each character, so it too suits ASCII only.
std::string Narrow(const DLString& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) out.push_back(static_cast<char>(text.GetData()[i]));
  return out;
}

// The fields of one CSV line; a field in double quotes may hold commas.
std::vector<std::string> CsvFields(const std::string& line) {
  // Starting with one empty field means an empty line gives one field and a trailing comma gives
  // an empty last one.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Inside quotes a doubled quote stands for one: "a""b",c gives a"b and c. This case must come
    // before the plain quote, which would end the quoted part.
    if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
      fields.back().push_back('"');
      ++i;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back().push_back(c);
    }
  }
  return fields;
}

// Maps the form column to the enumeration. The dash marks a key that has a name and a default but
// no form.
const std::map<std::string, ParameterForm> kForms = {
    {"-", ParameterForm::kNone},
    {"flag", ParameterForm::kFlag},
    {"byte flag", ParameterForm::kByteFlag},
    {"prefix flag", ParameterForm::kPrefixFlag},
    {"text", ParameterForm::kText},
    {"number", ParameterForm::kNumber},
    {"colour", ParameterForm::kColour},
    {"colour mode", ParameterForm::kColourMode},
    {"enumeration", ParameterForm::kEnumeration},
    {"date", ParameterForm::kDate},
    {"date format", ParameterForm::kDateFormat},
    {"time zone", ParameterForm::kTimeZone},
    {"signature item", ParameterForm::kSignatureItem},
    {"banner text", ParameterForm::kBannerText},
    {"font name", ParameterForm::kFontName},
};

TEST(ParameterKeyTable, MatchesTheKeyListOneKeyPerIndex) {
  // Puts the defaults back first, as another test in the process may have replaced some.
  RegisterParameterKeys();
  std::ifstream in(std::string(OXU_FIXTURES) + "/control/services/parameter-keys.csv");
  ASSERT_TRUE(in) << "the key list fixture is missing";
  std::string line;
  std::getline(in, line);
  // Reading the header here also keeps it out of the loop, where std::stoi would throw on it.
  ASSERT_EQ(line, "index,name,default,form");
  std::set<int> used;
  std::set<std::string> names;
  while (std::getline(in, line)) {
    const std::vector<std::string> fields = CsvFields(line);
    ASSERT_EQ(fields.size(), 4u) << line;
    const int index = std::stoi(fields[0]);
    const ParameterKeyRecord record = GetParameterKey(index);
    EXPECT_EQ(record.index, index);
    EXPECT_EQ(Narrow(record.name), fields[1]) << index;
    EXPECT_EQ(Narrow(record.defaultText), fields[2]) << fields[1];
    // Checked before the lookup because at() throws on an unknown form.
    ASSERT_EQ(kForms.count(fields[3]), 1u) << line;
    EXPECT_EQ(GetParameterForm(index), kForms.at(fields[3])) << fields[1];
    EXPECT_EQ(FindParameterKey(Wide(fields[1])), index) << fields[1];
    // insert reports false for a value already present, so a repeated index or name in the list
    // fails here.
    EXPECT_TRUE(used.insert(index).second) << index;
    EXPECT_TRUE(names.insert(fields[1]).second) << fields[1];
  }
  EXPECT_EQ(used.size(), 283u);
  // Covers the other direction: a slot that the list does not name must hold no key.
  for (int index = 0; index < kParameterKeySlots; ++index) {
    if (used.count(index) == 0) {
      EXPECT_EQ(GetParameterKey(index).index, -1) << index;
      EXPECT_EQ(GetParameterForm(index), ParameterForm::kNone) << index;
    }
  }
  // Seven slots without a key and 283 with one make 290, so the highest index is 289.
  EXPECT_EQ(std::set<int>({104, 113, 133, 173, 199, 219, 266}).size() + used.size(),
            static_cast<size_t>(kParameterKeySlots));
}

TEST(ParameterKeyTable, NamesMatchInAnyLetterCase) {
  EXPECT_EQ(FindParameterKey(u"EnableFileOpen"), 4);
  EXPECT_EQ(FindParameterKey(u"ENABLEFILEOPEN"), 4);
  EXPECT_EQ(FindParameterKey(u"TermHighlightColor5"), 289);
  EXPECT_EQ(FindParameterKey(u"serverhostname"), 0);
  // The whole name has to match: a trailing space or a mere beginning of a name finds nothing, nor
  // does the empty name.
  for (const char16_t* unknown : {u"", u"enablefileopen ", u"enablefile", u"nosuchkey"}) {
    EXPECT_EQ(FindParameterKey(unknown), -1) << Narrow(DLString(unknown));
  }
  // One step outside either end of the table gives the same empty record as a slot without a key.
  EXPECT_EQ(GetParameterKey(-1).index, -1);
  EXPECT_EQ(GetParameterKey(kParameterKeySlots).index, -1);
}

TEST(ParameterKeyTable, ReplacedDefaultsAreSharedUntilRegisteredAgain) {
  RegisterParameterKeys();
  SetParameterDefault(4, u"false");
  SetParameterDefault(104, u"ignored");  // no key: nothing to replace
  // Every control of the process reads the one table.
  EXPECT_EQ(Narrow(GetParameterDefault(4)), "false");
  EXPECT_EQ(GetParameterKey(104).defaultText.GetLength(), 0);
  EXPECT_EQ(FindParameterKey(u""), -1);
  // Registering again drops the replaced default.
  RegisterParameterKeys();
  EXPECT_EQ(Narrow(GetParameterDefault(4)), "true");
  EXPECT_EQ(Narrow(GetParameterDefault(284)), "128|192|255");
}

}  // namespace
}  // namespace OXU
