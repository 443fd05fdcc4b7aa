/*
 * Translates between the numbers the program uses for settings and the names that stand in saved
 * XML, and supplies the text a new key starts with. Two constant tables hold everything, and each
 * lookup scans its table from the top and returns the first match, so ids and names must be unique
 * within a table. Nothing is allocated or changed: the returned pointers refer to string literals,
 * which last as long as the program. A lookup that fails gives null, 0 or "error" according to the
 * function.
 */
#include "foundation/SettingsCatalogue.h"

#include "platform/crt16/crt16.h"

namespace OXU::SettingsCatalogue {

namespace {

struct SectionEntry {
  int32_t id;
  const char16_t* name;
};

// Ids need not be consecutive, since lookups compare the id field and never use it as an index;
// there is no 7 here. No row may use 0, which SectionId returns for an unknown name.
constexpr SectionEntry kSections[] = {
    {1, u"DisplayOptions"}, {2, u"RedlineOptions"},     {3, u"PrintOptions"},
    {4, u"LoadOptions"},    {5, u"ApproveOptions"},     {6, u"MeasurementOptions"},
    {8, u"PublishOptions"}, {9, u"MruListing"},         {10, u"GeneralOptions"}};

// One row per key. The default is text whatever type the key has, because CSection::GetKey hands
// it to the key as a string and the key converts it.
struct KeyEntry {
  int32_t id;
  const char16_t* name;  // null: the key has no name of its own
  const char16_t* defaultText;
};

// Saved XML holds names, not ids: renaming a row cuts off values stored under the old name, while
// renumbering it breaks code that uses the id. A changed default reaches only keys not yet made,
// and a key that was merely read is saved too, so an existing file may go on supplying the old
// default. Defaults meant for GetInt must fit an int: 1073741824 is 2 to the power 30, below the
// limit of 2147483647. Row 41 has a default but no name, so it can be found by id only.
constexpr KeyEntry kKeys[] = {
    {1, u"AllowQuickRedraw", u"true"},
    {2, u"BackgroundColor", u"0"},
    {3, u"QuickRedrawQuitTime", u"100"},
    {4, u"ForceMonochrome", u"false"},
    {5, u"AllColorsBlack", u"false"},
    {6, u"MinimumLineWeight", u"0.005906"},
    {7, u"OutlineHides", u"false"},
    {8, u"AnimateSpeed", u"500"},
    {9, nullptr, u"error"},
    {10, u"AutoRotate", u"true"},
    {11, u"OpaqueBannerText", u"false"},
    {12, u"PrintRange", u"0"},
    {13, u"UnitType", u"0"},
    {14, u"PersistSettings", u"false"},
    {15, u"LineThicknessUnit", u"0"},
    {16, nullptr, u"error"},
    {17, u"CompressMonoRaster", u"false"},
    {18, u"ApprovalImageSize", u"3000"},
    {19, u"AllowAnimate", u"true"},
    {20, u"MeasurementSystem", u"0"},
    {21, u"MeasurementUnit", u"in"},
    {22, u"MeasurementMinFraction", u"4"},
    {23, u"MeasurementPrecision", u"4"},
    {24, u"Changemarks", u"false"},
    {28, u"MagniferZoomLevel", u"2.25"},
    {29, u"MagniferWidth", u"3.0"},
    {30, u"MagniferHeight", u"3.0"},
    {31, u"RedlineLinewidth", u"0.3"},
    {32, u"RedlineLinestyle", u"SOLID"},
    {33, u"RedlineColor", u"255 0 0"},
    {34, u"RedlineDrawstyle", u"HOLLOW"},
    {35, u"RedlineFontsize", u"0.5"},
    {36, u"RedlineItalicText", u"false"},
    {37, u"RedlineBoldText", u"false"},
    {38, u"RedlineUnderlineText", u"false"},
    {39, u"RedlineOpaqueText", u"TRANS"},
    {40, u"RedlineFontname", u"Arial"},
    {41, nullptr, u"10"},
    {42, u"EnableGdiplus", u"true"},
    {43, u"AlwaysGdiplus", u"false"},
    {44, u"ThinLinesOnly", u"false"},
    {45, u"CompatibilityPrinters", u""},
    {46, nullptr, u"error"},
    {47, u"PrintLineweights", u"true"},
    {48, u"BorderBackgroundColor", u"0"},
    {49, u"PublishRights", u"12183"},
    {50, u"PublishExpirationType", u"2"},
    {51, u"PublishExpirationDate", u""},
    {52, u"PublishExpirationRelativeDays", u"1"},
    {53, u"MruMrkRasterFilenames", u""},
    {54, u"ThumbnailSize", u"100"},
    {55, u"ThumbnailDisplayOnFileLoad", u"false"},
    {56, u"PrintInsideBanners", u"false"},
    {57, u"MagniferLocationX", u"-1"},
    {58, u"MagniferLocationY", u"-1"},
    {59, u"MagniferWorldX", u"0"},
    {60, u"MagniferWorldY", u"0"},
    {61, u"MagniferMode", u"1"},
    {62, u"RedlineSecondaryColor", u"255 255 128"},
    {63, u"MruMrkStampFilenames", u""},
    {64, u"ExportRedactionReasons", u"false"},
    {65, u"RedlineBlockoutColor", u"0 0 0"},
    {66, u"RedactionReasonsFontMin", u"6"},
    {67, u"RedactionReasonsFontDesired", u"10"},
    {68, u"RedactionReasonsFont", u"Arial"},
    {69, u"RedactionReasonsTruncate", u"false"},
    {70, u"RedlineHasarrow1", u"true"},
    {71, u"RedlineArrowtype1", u"normal"},
    {72, u"RedlineArrowwidth1", u"1.0"},
    {73, u"RedlineArrowlength1", u"1.0"},
    {74, u"RedlineHasarrow2", u"false"},
    {75, u"RedlineArrowtype2", u"normal"},
    {76, u"RedlineArrowwidth2", u"1.0"},
    {77, u"RedlineArrowlength2", u"1.0"},
    {78, u"UnloadPageFreememThreshold", u"0.5"},
    {79, u"CurrentPanelDisplayed", u"1"},
    {80, u"RedlineBlockoutEdge", u"true"},
    {81, u"DrawMonochrome", u"false"},
    {82, u"ShowLineweights", u"false"},
    {83, u"DefaultChangemarkSize", u"50"},
    {84, nullptr, u"error"},
    {85, nullptr, u"error"},
    {86, u"BlockoutOpacity", u"0.5"},
    {87, u"TIFFMaxMemoryAvailable", u"1073741824"},
    {88, u"DebugTextBoxes", u"false"},
    {89, u"RedactionReasonsFontColor", u"0 0 0"},
    {90, u"RedactionReasonsAutoFontColor", u"true"},
    {91, u"RedactionReasonsFontBold", u"false"},
    {92, u"RedactionReasonsFontItalic", u"true"},
    {93, u"RedactionReasonsFontUnderline", u"false"},
    {94, u"OverrideMonoRasterBackgroundColor", u"false"},
    {95, u"MonoRasterBackgroundColor", u"255 255 100"},
    {96, u"PanelWidth", u"216"},
    {97, u"RedlineSigtype", u"sign"},
    {98, u"MruMrkSigSignatureFilename", u""},
    {99, u"MruMrkSigInitialsFilename", u""},
    {100, u"MruMrkSigSealImageFilename", u""},
    {101, u"MruMrkSigNameString", u""},
    {102, u"MruMrkSigTitleString", u""},
    {103, u"TextCompareHeight", u"0.5"},
    {104, u"GDIPlusHighQuality", u"true"},
    {105, u"ColorCollisionTolerance", u"10"},
    {106, u"XorTextHighlights", u"false"},
    // The page budget of page files read from outside (section LoadOptions, integers).
    {107, u"PageMaxInflatedBytes", u"134217728"},
    {108, u"PageMaxElements", u"1000000"},
    {109, u"PageMaxPoints", u"16000000"},
    {110, u"PageMaxRasterPixels", u"100000000"},
    // The budget of markup files read from outside (section LoadOptions, integers).
    {111, u"MarkupMaxPoints", u"500000"},
    {112, u"MarkupMaxPerPage", u"100000"},
    {113, u"MarkupMaxImageBytes", u"268435456"},
    // How long a download may take, and the slowest speed it may keep for how long (section
    // LoadOptions, integers).
    {121, u"DownloadMaxSeconds", u"300"},
    {122, u"DownloadMinBytesPerSecond", u"10240"},
    {123, u"DownloadSlowSeconds", u"30"},
};

// The null checks come first because unnamed rows hold null, which must not reach the comparison.
// Null matches nothing, not even another null, so KeyId(nullptr) gives 0 and not the id of the
// first unnamed row.
bool SameName(const char16_t* a, const char16_t* b) {
  return a && b && _wcsicmp(a, b) == 0;
}

}  // namespace

const char16_t* SectionName(int32_t sectionId) {
  for (const auto& section : kSections)
    if (section.id == sectionId) return section.name;
  return nullptr;
}

// Letter case is ignored, so "displayoptions" gives 1 just as "DisplayOptions" does.
int32_t SectionId(const char16_t* name) {
  for (const auto& section : kSections)
    if (SameName(section.name, name)) return section.id;
  return 0;
}

// Null has two causes: the id is not in the table, as with 25, or its row has no name, as with 9.
// Callers cannot tell them apart and need a name of their own for both.
const char16_t* KeyName(int32_t keyId) {
  for (const auto& key : kKeys)
    if (key.id == keyId) return key.name;
  return nullptr;
}

int32_t KeyId(const char16_t* name) {
  for (const auto& key : kKeys)
    if (SameName(key.name, name)) return key.id;
  return 0;
}

// An empty default is a real value and differs from "error": key 45 gives an empty text, key 25
// has no row and gives "error".
const char16_t* KeyDefault(int32_t keyId) {
  for (const auto& key : kKeys)
    if (key.id == keyId) return key.defaultText;
  return u"error";
}

}  // namespace OXU::SettingsCatalogue
