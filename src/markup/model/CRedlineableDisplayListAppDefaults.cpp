// The defaults for new markups in the settings (section "RedlineOptions"): numbers and switches
// as such, enumerations by name, colours as "red green blue" in decimal.
#include <cwchar>

#include "foundation/Settings.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineXmlValues.h"
#include "platform/crt16/crt16.h"

namespace OXU {
namespace {

constexpr int32_t kRedlineOptions = 2;

// These numbers are what the settings calls receive, so SaveDefaults and LoadDefaults must use the
// same key for the same field. They are written out one by one because they have gaps and do not
// follow the order of the fields.
enum Key : int32_t {
  kLineWidth = 31,
  kLineStyle = 32,
  kColor = 33,
  kDrawStyle = 34,
  kFontSize = 35,
  kItalic = 36,
  kBold = 37,
  kUnderline = 38,
  kOpaque = 39,
  kFontName = 40,
  kSecondaryColor = 62,
  kBlockoutColor = 65,
  kHasArrow1 = 70,
  kArrow1Type = 71,
  kArrow1Width = 72,
  kArrow1Length = 73,
  kHasArrow2 = 74,
  kArrow2Type = 75,
  kArrow2Width = 76,
  kArrow2Length = 77,
  kBlockoutEdge = 80,
  kSignatureType = 97,
};

// An enumeration's names by value, where the settings name them otherwise than markup files
// (arrow and signature kinds read and write as there).
struct NameTable {
  // Points to one of the constant arrays below; nothing is copied or owned. An entry's index is
  // the value it names.
  const char16_t* const* names;
  int count;
};

// The position is the value: a LineStyle of 2 is saved as DASH, and DASH loads as 2. Moving or
// inserting an entry changes the meaning of settings already stored. The first entry also stands
// in for a value outside the table.
constexpr const char16_t* kLineStyles[] = {u"SOLID", u"DOT", u"DASH", u"DASHDOT"};
constexpr const char16_t* kDrawStyles[] = {u"HOLLOW", u"SOLID", u"HIGHLIGHT", u"HIDE"};
constexpr const char16_t* kOpaqueModes[] = {u"TRANS", u"HIDE", u"SECONDCOLOR"};

// The array's length comes from its type, so the count follows when a name is added at the end.
template <size_t N>
constexpr NameTable Names(const char16_t* const (&names)[N]) {
  return NameTable{names, static_cast<int>(N)};
}

// A value outside the table gets its first name, so the index never leaves the array: 7 among the
// line styles gives SOLID.
const char16_t* NameOf(const NameTable& table, int value) {
  return value >= 0 && value < table.count ? table.names[value] : table.names[0];
}

// The value of a name (without regard to case); `fallback` for an unknown one.
int ValueOf(const NameTable& table, const DLString& text, int fallback) {
  for (int i = 0; i < table.count; ++i) {
    if (text.EqualsNoCase(table.names[i])) return i;
  }
  return fallback;
}

// The decimal form ParseColor splits again: red 255, green 128, blue 0 become "255 128 0".
DLString ColorText(const DLColor& color) {
  DLString text;
  text.Format(u"%d %d %d", color.red, color.green, color.blue);
  return text;
}

// Three fields split at spaces, red first; "0x" starts a hexadecimal one; a missing one is 0.
DLColor ParseColor(const DLString& text) {
  int fields[3] = {0, 0, 0};
  const char16_t* cursor = text.GetData();
  for (int& field : fields) {
    while (*cursor == u' ') ++cursor;
    // The text ended early and the remaining fields keep their 0, so "12 34" reads as red 12,
    // green 34, blue 0.
    if (*cursor == u'\0') break;
    const bool hex = cursor[0] == u'0' && (cursor[1] == u'x' || cursor[1] == u'X');
    char16_t* end = nullptr;
    // The "0x" is stepped over by hand and the base given explicitly: "0x1F" passes on "1F" and
    // yields 31. Without the prefix the base is fixed at 10, so a leading zero does not mean octal
    // and "010" is 10.
    field = static_cast<int>(wcstol(hex ? cursor + 2 : cursor, &end, hex ? 16 : 10));
    // Whatever follows the digits up to the next space is skipped, so "12abc 5" gives 12 and then
    // 5. A field without digits counts as 0 and still takes up its place.
    cursor = end;
    while (*cursor != u'\0' && *cursor != u' ') ++cursor;
  }
  // Only the low eight bits are kept; a field is not clamped, so 256 becomes 0 and 300 becomes 44.
  const auto byte = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  return DLColor(byte(fields[0]), byte(fields[1]), byte(fields[2]));
}

}  // namespace

// Numbers, switches and the font name are handed over directly. Names, kinds and colours are first
// read back with the same functions that LoadDefaults uses, and written only when that gives
// another value, so a different spelling of the same value survives.
void CRedlineableDisplayListApp::SaveDefaults() {
  if (!LoadsMacros()) return;
  const CRedlineElementProperties& d = markupDefaults_;
  // A stored text that already reads as the value stays as it is.
  const auto text = [this](int32_t key, const DLString& value) { SetStringSetting(kRedlineOptions, key, value.GetData()); };
  // Compares values and not words: a stored "dash" already reads as 2 and is not replaced by
  // "DASH".
  const auto name = [this](int32_t key, const NameTable& table, int value) {
    if (ValueOf(table, GetStringSetting(kRedlineOptions, key), value) != value)
      SetStringSetting(kRedlineOptions, key, NameOf(table, value));
  };
  // The reader is passed in, and the auto parameters let the arrow and the signature kinds share
  // this test. The word must be the one that the same reader turns back into the value.
  const auto kind = [this](int32_t key, const char16_t* word, auto read, auto value) {
    if (read(GetStringSetting(kRedlineOptions, key)) != value) SetStringSetting(kRedlineOptions, key, word);
  };
  // Compares colours and not texts, so a stored "0xFF 0 0" stays when the colour is 255, 0, 0.
  const auto colour = [this](int32_t key, const DLColor& value) {
    if (!(ParseColor(GetStringSetting(kRedlineOptions, key)) == value))
      SetStringSetting(kRedlineOptions, key, ColorText(value).GetData());
  };
  SetRealSetting(kRedlineOptions, kLineWidth, d.LineWidth);
  name(kLineStyle, Names(kLineStyles), d.LineStyle);
  colour(kColor, d.Color);
  colour(kSecondaryColor, d.SecondaryColor);
  colour(kBlockoutColor, d.BlockoutColor);
  SetBoolSetting(kRedlineOptions, kBlockoutEdge, d.BlockoutEdge);
  name(kDrawStyle, Names(kDrawStyles), d.DrawStyle);
  SetRealSetting(kRedlineOptions, kFontSize, d.FontSize);
  SetBoolSetting(kRedlineOptions, kItalic, d.Italic);
  SetBoolSetting(kRedlineOptions, kBold, d.Bold);
  SetBoolSetting(kRedlineOptions, kUnderline, d.Underline);
  name(kOpaque, Names(kOpaqueModes), d.Opaque);
  text(kFontName, d.FontName);
  SetBoolSetting(kRedlineOptions, kHasArrow1, d.HasArrow1);
  kind(kArrow1Type, RedlineXml::ArrowTypeText(d.Arrow1Type), RedlineXml::ReadArrowType, d.Arrow1Type);
  SetRealSetting(kRedlineOptions, kArrow1Width, d.Arrow1Width);
  SetRealSetting(kRedlineOptions, kArrow1Length, d.Arrow1Length);
  SetBoolSetting(kRedlineOptions, kHasArrow2, d.HasArrow2);
  kind(kArrow2Type, RedlineXml::ArrowTypeText(d.Arrow2Type), RedlineXml::ReadArrowType, d.Arrow2Type);
  SetRealSetting(kRedlineOptions, kArrow2Width, d.Arrow2Width);
  SetRealSetting(kRedlineOptions, kArrow2Length, d.Arrow2Length);
  kind(kSignatureType, RedlineXml::SignatureTypeText(d.SignatureType), RedlineXml::ReadSignatureType, d.SignatureType);
}

// Overwrites the current defaults field by field. Unlike SaveDefaults it does not ask LoadsMacros
// itself; that is up to the caller.
void CRedlineableDisplayListApp::LoadDefaults() {
  CRedlineElementProperties& d = markupDefaults_;
  const auto text = [this](int32_t key) -> const DLString& { return GetStringSetting(kRedlineOptions, key); };
  // An unknown name keeps the value the defaults had.
  const auto named = [&text](int32_t key, const NameTable& table, int current) {
    return ValueOf(table, text(key), current);
  };
  d.LineWidth = GetRealSetting(kRedlineOptions, kLineWidth);
  d.LineStyle = static_cast<RedlineLineStyle>(named(kLineStyle, Names(kLineStyles), d.LineStyle));
  // Colours have no fallback to the current value as the names have: a text without digits gives
  // black.
  d.Color = ParseColor(text(kColor));
  d.SecondaryColor = ParseColor(text(kSecondaryColor));
  d.BlockoutColor = ParseColor(text(kBlockoutColor));
  d.BlockoutEdge = GetBoolSetting(kRedlineOptions, kBlockoutEdge);
  d.DrawStyle = static_cast<RedlineDrawStyle>(named(kDrawStyle, Names(kDrawStyles), d.DrawStyle));
  d.FontSize = GetRealSetting(kRedlineOptions, kFontSize);
  d.Italic = GetBoolSetting(kRedlineOptions, kItalic);
  d.Bold = GetBoolSetting(kRedlineOptions, kBold);
  d.Underline = GetBoolSetting(kRedlineOptions, kUnderline);
  const DLString& opaque = text(kOpaque);
  // This setting may hold a switch instead of a name. The switch words are tested first because
  // the name table knows none of them and would keep the current mode.
  if (opaque.EqualsNoCase(u"false") || opaque.EqualsNoCase(u"0")) {
    d.Opaque = kOpaqueTransparent;
  } else if (opaque.EqualsNoCase(u"true") || opaque.EqualsNoCase(u"1")) {
    d.Opaque = kOpaqueHide;
  } else {
    d.Opaque = static_cast<RedlineOpaqueMode>(named(kOpaque, Names(kOpaqueModes), d.Opaque));
  }
  d.FontName = text(kFontName);
  d.HasArrow1 = GetBoolSetting(kRedlineOptions, kHasArrow1);
  d.Arrow1Type = RedlineXml::ReadArrowType(text(kArrow1Type));
  d.Arrow1Width = GetRealSetting(kRedlineOptions, kArrow1Width);
  d.Arrow1Length = GetRealSetting(kRedlineOptions, kArrow1Length);
  d.HasArrow2 = GetBoolSetting(kRedlineOptions, kHasArrow2);
  d.Arrow2Type = RedlineXml::ReadArrowType(text(kArrow2Type));
  d.Arrow2Width = GetRealSetting(kRedlineOptions, kArrow2Width);
  d.Arrow2Length = GetRealSetting(kRedlineOptions, kArrow2Length);
  d.SignatureType = RedlineXml::ReadSignatureType(text(kSignatureType));
  // These three have no key in the settings and SaveDefaults does not store them. They are emptied
  // so that loading leaves no link, comment or measure category in the defaults.
  d.Hyperlink = DLString();
  d.Comment = DLString();
  d.MeasureCategoryGuid = DLString();
}

}  // namespace OXU
