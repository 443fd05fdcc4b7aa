/*
 * Supplies the starting values of three sets of named texts and translates ids, indexes and
 * colours into those names and texts. Storage itself is left to NamedValuesObject. Colours are
 * written by ColorNumber and read back in GetColor, so the two conversions must stay exact
 * opposites.
 */
#include "control/services/PersistedOptions.h"

namespace OXU {

namespace {

// The position is the option id: 2 reads "Reasons" and 7 "SortReasons". Reordering the names would
// make the ids reach other options' stored values.
constexpr const char16_t* kRedactionOptionNames[CRedactionOptions::kOptionCount] = {
    u"ScriptFolder", u"MaxReasons", u"Reasons",      u"MaxSearchStrings",      u"SearchString",        u"MRUScript",
    u"MRUReason",    u"SortReasons", u"ActiveScript", u"SearchFromPhraseString", u"SearchToPhraseString", u"AllowUserReasons",
};

// Shared by the defaults, GetColor and SetColor, so all three address the same entries.
constexpr const char16_t* kCompareColorNames[3] = {u"Color1", u"Color2", u"Color3"};

// Writes the colour as an unsigned decimal COLORREF: red 255, green 224, blue 0 gives 255 + 224 *
// 256 = "57599".
DLString ColorNumber(DLColor color) {
  DLString text;
  text.Format(u"%u", static_cast<unsigned>(color.ToColorRef()));
  return text;
}

}  // namespace

// The limits and switches the redaction dialogs start from.
CRedactionOptions::CRedactionOptions()
    : NamedValuesObject(u"RedactionOptions", {{u"MaxReasons", u"40"},
                                              {u"MaxSearchStrings", u"40"},
                                              {u"SortReasons", u"true"},
                                              {u"AllowUserReasons", u"true"}}) {}

// The range test comes before the array access, so an id such as -1 or 12 never indexes the name
// table.
DLString CRedactionOptions::GetOption(int optionId) const {
  return optionId >= 0 && optionId < kOptionCount ? Get(kRedactionOptionNames[optionId]) : DLString();
}

void CRedactionOptions::SetOption(int optionId, const DLString& text) {
  if (optionId >= 0 && optionId < kOptionCount) Set(kRedactionOptionNames[optionId], text);
}

// The seven field values in the order the measurement settings take them.
CMeasureCategorySettings::CMeasureCategorySettings()
    : NamedValuesObject(u"TakeoffCategory", {{u"Field1", u"255"},
                                             {u"Field2", u"0"},
                                             {u"Field3", u"0"},
                                             {u"Field4", u"2"},
                                             {u"Field5", u"2"},
                                             {u"Field6", u"1"},
                                             {u"Field7", u"1"}}) {}

// The application's own compare colours and the mode "Overlay Differences".
CCompareOptions::CCompareOptions()
    : NamedValuesObject(u"CompareOptions", {{u"Mode", u"2"},
                                            {kCompareColorNames[0], ColorNumber(DLColor(0, 255, 128))},
                                            {kCompareColorNames[1], ColorNumber(DLColor(255, 0, 0))},
                                            {kCompareColorNames[2], ColorNumber(DLColor(255, 224, 0))}}) {}

// An index outside 0 to 2 gives a default-constructed colour, not one of the compare defaults.
DLColor CCompareOptions::GetColor(int which) const {
  if (which < 0 || which > 2) return DLColor();
  return DLColor::FromColorRef(static_cast<COLORREF>(GetNumber(kCompareColorNames[which])));
}

// An index outside 0 to 2 changes nothing, and the caller is not told.
void CCompareOptions::SetColor(int which, DLColor color) {
  if (which >= 0 && which <= 2) Set(kCompareColorNames[which], ColorNumber(color));
}

}  // namespace OXU
