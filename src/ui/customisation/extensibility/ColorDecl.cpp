/*
 * Converts colours between text, channel attributes and ARGB numbers. ColorDecl::Read prefers a
 * single colour attribute and hands its text to ParseColorText, which works out hexadecimal digits
 * itself and passes other text to ColorFromString as a name. Names are looked up in two maps
 * shared by the whole process and filled from one constant table. Lookups go through FilledTables,
 * which makes sure the filling is done before the maps are read.
 */
#include "ui/customisation/extensibility/ColorDecl.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/crt16/crt16.h"

namespace OXU::Extensibility {

namespace {

struct NamedArgb {
  const char16_t* name;
  ARGB value;
};

// In alphabetical order: a value two names share keeps the first of them.
constexpr NamedArgb kNamedColors[] = {
    {u"AliceBlue", 0xFFF0F8FF}, {u"AntiqueWhite", 0xFFFAEBD7}, {u"Aqua", 0xFF00FFFF},
    {u"Aquamarine", 0xFF7FFFD4}, {u"Azure", 0xFFF0FFFF}, {u"Beige", 0xFFF5F5DC},
    {u"Bisque", 0xFFFFE4C4}, {u"Black", 0xFF000000}, {u"BlanchedAlmond", 0xFFFFEBCD},
    {u"Blue", 0xFF0000FF}, {u"BlueViolet", 0xFF8A2BE2}, {u"Brown", 0xFFA52A2A},
    {u"BurlyWood", 0xFFDEB887}, {u"CadetBlue", 0xFF5F9EA0}, {u"Chartreuse", 0xFF7FFF00},
    {u"Chocolate", 0xFFD2691E}, {u"Coral", 0xFFFF7F50}, {u"CornflowerBlue", 0xFF6495ED},
    {u"Cornsilk", 0xFFFFF8DC}, {u"Crimson", 0xFFDC143C}, {u"Cyan", 0xFF00FFFF},
    {u"DarkBlue", 0xFF00008B}, {u"DarkCyan", 0xFF008B8B}, {u"DarkGoldenrod", 0xFFB8860B},
    {u"DarkGray", 0xFFA9A9A9}, {u"DarkGreen", 0xFF006400}, {u"DarkKhaki", 0xFFBDB76B},
    {u"DarkMagenta", 0xFF8B008B}, {u"DarkOliveGreen", 0xFF556B2F}, {u"DarkOrange", 0xFFFF8C00},
    {u"DarkOrchid", 0xFF9932CC}, {u"DarkRed", 0xFF8B0000}, {u"DarkSalmon", 0xFFE9967A},
    {u"DarkSeaGreen", 0xFF8FBC8B}, {u"DarkSlateBlue", 0xFF483D8B}, {u"DarkSlateGray", 0xFF2F4F4F},
    {u"DarkTurquoise", 0xFF00CED1}, {u"DarkViolet", 0xFF9400D3}, {u"DeepPink", 0xFFFF1493},
    {u"DeepSkyBlue", 0xFF00BFFF}, {u"DimGray", 0xFF696969}, {u"DodgerBlue", 0xFF1E90FF},
    {u"Firebrick", 0xFFB22222}, {u"FloralWhite", 0xFFFFFAF0}, {u"ForestGreen", 0xFF228B22},
    {u"Fuchsia", 0xFFFF00FF}, {u"Gainsboro", 0xFFDCDCDC}, {u"GhostWhite", 0xFFF8F8FF},
    {u"Gold", 0xFFFFD700}, {u"Goldenrod", 0xFFDAA520}, {u"Gray", 0xFF808080},
    {u"Green", 0xFF008000}, {u"GreenYellow", 0xFFADFF2F}, {u"Honeydew", 0xFFF0FFF0},
    {u"HotPink", 0xFFFF69B4}, {u"IndianRed", 0xFFCD5C5C}, {u"Indigo", 0xFF4B0082},
    {u"Ivory", 0xFFFFFFF0}, {u"Khaki", 0xFFF0E68C}, {u"Lavender", 0xFFE6E6FA},
    {u"LavenderBlush", 0xFFFFF0F5}, {u"LawnGreen", 0xFF7CFC00}, {u"LemonChiffon", 0xFFFFFACD},
    {u"LightBlue", 0xFFADD8E6}, {u"LightCoral", 0xFFF08080}, {u"LightCyan", 0xFFE0FFFF},
    {u"LightGoldenrodYellow", 0xFFFAFAD2}, {u"LightGray", 0xFFD3D3D3}, {u"LightGreen", 0xFF90EE90},
    {u"LightPink", 0xFFFFB6C1}, {u"LightSalmon", 0xFFFFA07A}, {u"LightSeaGreen", 0xFF20B2AA},
    {u"LightSkyBlue", 0xFF87CEFA}, {u"LightSlateGray", 0xFF778899}, {u"LightSteelBlue", 0xFFB0C4DE},
    {u"LightYellow", 0xFFFFFFE0}, {u"Lime", 0xFF00FF00}, {u"LimeGreen", 0xFF32CD32},
    {u"Linen", 0xFFFAF0E6}, {u"Magenta", 0xFFFF00FF}, {u"Maroon", 0xFF800000},
    {u"MediumAquamarine", 0xFF66CDAA}, {u"MediumBlue", 0xFF0000CD}, {u"MediumOrchid", 0xFFBA55D3},
    {u"MediumPurple", 0xFF9370DB}, {u"MediumSeaGreen", 0xFF3CB371}, {u"MediumSlateBlue", 0xFF7B68EE},
    {u"MediumSpringGreen", 0xFF00FA9A}, {u"MediumTurquoise", 0xFF48D1CC},
    {u"MediumVioletRed", 0xFFC71585}, {u"MidnightBlue", 0xFF191970}, {u"MintCream", 0xFFF5FFFA},
    {u"MistyRose", 0xFFFFE4E1}, {u"Moccasin", 0xFFFFE4B5}, {u"NavajoWhite", 0xFFFFDEAD},
    {u"Navy", 0xFF000080}, {u"OldLace", 0xFFFDF5E6}, {u"Olive", 0xFF808000},
    {u"OliveDrab", 0xFF6B8E23}, {u"Orange", 0xFFFFA500}, {u"OrangeRed", 0xFFFF4500},
    {u"Orchid", 0xFFDA70D6}, {u"PaleGoldenrod", 0xFFEEE8AA}, {u"PaleGreen", 0xFF98FB98},
    {u"PaleTurquoise", 0xFFAFEEEE}, {u"PaleVioletRed", 0xFFDB7093}, {u"PapayaWhip", 0xFFFFEFD5},
    {u"PeachPuff", 0xFFFFDAB9}, {u"Peru", 0xFFCD853F}, {u"Pink", 0xFFFFC0CB},
    {u"Plum", 0xFFDDA0DD}, {u"PowderBlue", 0xFFB0E0E6}, {u"Purple", 0xFF800080},
    {u"Red", 0xFFFF0000}, {u"RosyBrown", 0xFFBC8F8F}, {u"RoyalBlue", 0xFF4169E1},
    {u"SaddleBrown", 0xFF8B4513}, {u"Salmon", 0xFFFA8072}, {u"SandyBrown", 0xFFF4A460},
    {u"SeaGreen", 0xFF2E8B57}, {u"SeaShell", 0xFFFFF5EE}, {u"Sienna", 0xFFA0522D},
    {u"Silver", 0xFFC0C0C0}, {u"SkyBlue", 0xFF87CEEB}, {u"SlateBlue", 0xFF6A5ACD},
    {u"SlateGray", 0xFF708090}, {u"Snow", 0xFFFFFAFA}, {u"SpringGreen", 0xFF00FF7F},
    {u"SteelBlue", 0xFF4682B4}, {u"Tan", 0xFFD2B48C}, {u"Teal", 0xFF008080},
    {u"Thistle", 0xFFD8BFD8}, {u"Tomato", 0xFFFF6347}, {u"Transparent", 0x00FFFFFF},
    {u"Turquoise", 0xFF40E0D0}, {u"Violet", 0xFFEE82EE}, {u"Wheat", 0xFFF5DEB3},
    {u"White", 0xFFFFFFFF}, {u"WhiteSmoke", 0xFFF5F5F5}, {u"Yellow", 0xFFFFFF00},
    {u"YellowGreen", 0xFF9ACD32},
};
// Adding or removing a colour means changing this count as well.
static_assert(std::size(kNamedColors) == 141);

// The first map has one name per value, the second is its inverse. NoCaseLess orders the second
// map's keys, which is what makes the name lookup ignore case.
struct ColorTables {
  std::map<ARGB, std::u16string> names;
  std::map<std::u16string, ARGB, NoCaseLess> values;
};

// A static inside the function is built on first use, so the maps exist even when another file's
// static initialisation asks for them.
ColorTables& Tables() {
  static ColorTables tables;
  return tables;
}

const ColorTables& FilledTables() {
  static std::once_flag filled;
  // Threads that arrive during the first fill wait here until it is done. The test for empty maps
  // allows for an earlier direct call of InitializeColorDeclLookupTables, which would otherwise
  // make the second fill throw. If the fill throws, a later call tries again.
  std::call_once(filled, [] {
    if (Tables().names.empty()) InitializeColorDeclLookupTables();
  });
  return Tables();
}

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Expects a character that IsHexDigit accepts. Setting bit 0x20 turns capitals into small letters,
// so both "F" and "f" give 5 + 10 = 15.
int HexValue(char16_t c) {
  if (c <= u'9') return c - u'0';
  return (c | 0x20) - u'a' + 10;
}

}  // namespace

void InitializeColorDeclLookupTables() {
  ColorTables& tables = Tables();
  // Tested before anything is stored, so a refused second call leaves the maps as they were.
  if (!tables.names.empty() || !tables.values.empty())
    throw System::InvalidOperationException(
        u"OXU::Extensibility::InitializeColorDeclLookupTables",
        u"Color lookup tables already intialized. Review synchronization strategy.");
  // emplace keeps the entry already there, so table order decides between names of equal value:
  // Aqua wins over Cyan, and Fuchsia over Magenta.
  for (const NamedArgb& color : kNamedColors) tables.names.emplace(color.value, color.name);
  // Built from the first map and not from the table, so Cyan and Magenta are missing here as well;
  // ColorFromString deals with them separately.
  for (const auto& [value, name] : tables.names) tables.values.emplace(name, value);
}

int ColorDecl::Compare(const ColorDecl& other) const {
  // Compared and not subtracted, because the difference of two unsigned values is never negative.
  return m_value < other.m_value ? -1 : m_value > other.m_value ? 1 : 0;
}

ARGB ColorDecl::ColorFromString(const char16_t* name) {
  // A null name becomes an empty text, so the comparisons below have a valid pointer.
  const std::u16string text = name ? name : u"";
  const ColorTables& tables = FilledTables();
  if (const auto found = tables.values.find(text); found != tables.values.end())
    return found->second;
  // The two names whose values an earlier name took are known by their start.
  if (_wcsnicmp(text.c_str(), u"Cyan", 4) == 0 && text.size() >= 4) return 0xFF00FFFF;
  // A comparison of the first seven letters: "magenta" matches, and so does a longer text that
  // starts with it.
  if (_wcsnicmp(text.c_str(), u"Magenta", 7) == 0 && text.size() >= 7) return 0xFFFF00FF;
  throw System::ArgumentRangeException(u"OXU::Extensibility::ColorDecl::ColorFromString",
                                       u"Color '" + text + u"' invalid");
}

// Decides between number and name by looking at the characters, not at the "#". Null, an empty run
// of digits and an unknown name all end in kDefaultColor.
ARGB ParseColorText(const char16_t* text) {
  if (!text) return kDefaultColor;
  // The "#" is skipped for the digits alone. The name lookup gets the whole text, so "#Red" is no
  // colour name and gives the default.
  const char16_t* digits = *text == u'#' ? text + 1 : text;
  for (const char16_t* p = digits; *p; ++p) {
    // One character that is no hexadecimal digit makes the whole text a name: "Beige" passes "B"
    // and "e" and is settled at "i".
    if (IsHexDigit(*p)) continue;
    try {
      return ColorDecl::ColorFromString(text);
    } catch (const System::BaseException&) {
      return kDefaultColor;
    }
  }
  // At most eight digits count; those after the eighth are ignored.
  size_t count = 0;
  while (digits[count] && count < 8) ++count;
  // Reached with an empty text or a lone "#".
  if (count == 0) return kDefaultColor;
  // Pairs from the right: blue, green, red, alpha; an odd first digit is a pair of its own.
  uint32_t channels[4] = {0, 0, 0, 255};  // blue, green, red, alpha
  // Example: "F80" gives blue 0x80 from the last two digits and green 0x0F from the single one
  // left; red stays 0 and alpha 255, so the result is 0xFF000F80. With six digits alpha also stays
  // 255, and eight digits set all four channels.
  size_t end = count;
  for (int channel = 0; channel < 4 && end > 0; ++channel) {
    const size_t begin = end >= 2 ? end - 2 : 0;
    uint32_t value = 0;
    for (size_t i = begin; i < end; ++i) value = value * 16 + HexValue(digits[i]);
    channels[channel] = value;
    end = begin;
  }
  return (channels[3] << 24) | (channels[2] << 16) | (channels[1] << 8) | channels[0];
}

ARGB ColorDecl::Read(const CXMLElement* element, const char16_t* attribute) {
  if (!element) return kDefaultColor;
  const char16_t* name = attribute ? attribute : u"value";
  // The single attribute wins: when it is present the channel attributes are not looked at, even
  // if its text is no colour.
  if (const char16_t* text = FindAttributeText(element, name)) return ParseColorText(text);
  const char16_t* a = FindAttributeText(element, u"a");
  const char16_t* r = FindAttributeText(element, u"r");
  const char16_t* g = FindAttributeText(element, u"g");
  const char16_t* b = FindAttributeText(element, u"b");
  // One channel is enough to make a colour; the error is for an element with none of the four.
  if (!a && !r && !g && !b)
    ThrowMissingAttribute(u"OXU::Extensibility::ColorDecl::Read", element->GetName().GetData(),
                          name);
  // Only the low eight bits are kept, so that a channel cannot spill into its neighbour: a number
  // of 300 becomes 44.
  auto channel = [](const char16_t* text, uint32_t fallback) {
    return text ? static_cast<uint32_t>(IntegerFromText(text)) & 0xFF : fallback;
  };
  // A missing alpha means opaque and a missing colour channel means 0, so r = 255 alone gives
  // 0xFFFF0000.
  return (channel(a, 255) << 24) | (channel(r, 0) << 16) | (channel(g, 0) << 8) | channel(b, 0);
}

std::u16string ColorDecl::ToString() const {
  char text[16];
  // Each channel is masked to a byte and padded to two digits, so the text has a fixed length and
  // ParseColorText reads it back to the same value.
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", (m_value >> 24) & 0xFF,
                (m_value >> 16) & 0xFF, (m_value >> 8) & 0xFF, m_value & 0xFF);
  // Nine characters are "#" and eight digits, without the closing null. They are all ASCII, so
  // widening them one by one is enough.
  return std::u16string(text, text + 9);
}

void ColorDecl::Write(CXMLElement* element, const char16_t* attribute) const {
  if (!element) ThrowElementNull(u"OXU::Extensibility::ColorDecl::Write");
  // Uses the same default attribute name as Read, so a colour written without a name is found
  // again.
  element->SetAttribute(attribute ? attribute : u"value", ToString().c_str());
}

}  // namespace OXU::Extensibility
