/*
 * Converts between the numbers and the texts of the enumerations in customisation documents.
 * Containers, regions and command types go through NameTable objects that live as function-local
 * statics and are shared by the Initialize functions and the conversions. Alignments, drop-down
 * behaviours and arrow directions need no such state: ChoiceName and ChoiceValue scan their
 * constant arrays on each call. The two groups also treat an unknown text differently, the first
 * giving 0 and the second raising ArgumentRangeException.
 */
#include "ui/customisation/extensibility/ValueTables.h"

#include <span>

#include "platform/crt16/crt16.h"
#include "ui/customisation/extensibility/NameTable.h"

namespace OXU::Extensibility {

namespace {

// The texts are what documents contain, so a changed spelling, even that of "PalletteSubmenu",
// would make existing documents name an unknown container.
constexpr ValueName kContainers[] = {
    {0, u"Undefined"},        {1, u"TaskBar"},           {2, u"InformationBar"},
    {3, u"MarkupProperties"}, {4, u"TextSearch"},        {5, u"MeasurementResults"},
    {6, u"NavigationBar"},    {7, u"ComparisonBar"},     {8, u"ScreenBanner"},
    {9, u"HorizontalScrollBar"}, {10, u"VerifyPanel"},   {11, u"ThumbnailPanel"},
    {12, u"ChangemarkPanel"}, {13, u"MeasurePanel"},     {14, u"BookmarkPanel"},
    {15, u"PanelTabBackground"}, {16, u"PanelOpenCloseBar"}, {17, u"MarkupTools"},
    {18, u"RedactionTools"},  {19, u"MeasurementTools"}, {20, u"TakeoffTools"},
    {21, u"PalletteSubmenu"},
};

constexpr ValueName kRegions[] = {
    {0, u"Undefined"},          {1, u"TaskRegion"},
    {2, u"InformationRegion"},  {3, u"NavigationRegion"},
    {4, u"ComparisonRegion"},   {5, u"ScreenBannerRegion"},
    {6, u"ScrollBarRegion"},    {7, u"PanelRegion"},
    {8, u"PanelTabBackgroundRegion"}, {9, u"PanelOpenCloseRegion"},
    {10, u"PalletteRegion"},    {11, u"PalletteSubmenuRegion"},
    {12, u"TextCompareResizeRegion"}, {13, u"TextCompareHeaderRegion"},
};

constexpr ValueName kCommandTypes[] = {{0, u"cmd-null"}, {1, u"cmd-select-text"}, {2, u"cmd-set-check"}};
constexpr ValueName kAlignments[] = {{0, u"left"}, {1, u"center"}, {2, u"right"}};
constexpr ValueName kDropDownBehaviors[] = {{0, u"none"}, {1, u"standard"}, {2, u"split"}};
// Starts at 1, so a zero value has no name here and ChoiceName turns it into "invalid".
constexpr ValueName kArrowDirections[] = {{1, u"down"}, {2, u"right"}};

// The static is built on the first call, which keeps it usable whatever the order in which other
// static objects are set up. The reference is not const because Initialize works on this same
// object.
NameTable& Containers() {
  static NameTable table(kContainers, u"InitializeContainerLookupTables", u"Container Type");
  return table;
}

NameTable& Regions() {
  static NameTable table(kRegions, u"InitializeRegionLookupTables", u"Region Type");
  return table;
}

NameTable& CommandTypes() {
  static NameTable table(kCommandTypes, u"InitializeCommandTypeLookupTables", u"Command Type");
  return table;
}

// "invalid" is an answer for output only. It is in none of the choice arrays, so ChoiceValue
// raises if it is read back: arrow direction 0 becomes "invalid", which
// ArrowDirectionTypeFromString then refuses.
std::u16string ChoiceName(std::span<const ValueName> choices, int32_t value) {
  for (const ValueName& choice : choices)
    if (choice.value == value) return choice.name;
  return u"invalid";
}

int32_t ChoiceValue(std::span<const ValueName> choices, const char16_t* text,
                    const char16_t* where, const char16_t* what) {
  // Tested before the loop because _wcsicmp needs two real strings, and the message at the end
  // appends text as well.
  if (!text) throw System::ArgumentNullException(where, u"Value is null");
  for (const ValueName& choice : choices)
    if (_wcsicmp(choice.name, text) == 0) return choice.value;
  // Reached when no choice matches. For alignments "CENTER" gives 1, while "middle" raises
  // "Alignment Type 'middle' invalid".
  throw System::ArgumentRangeException(where, std::u16string(what) + u" '" + text + u"' invalid");
}

}  // namespace

void InitializeContainerLookupTables() { Containers().Initialize(); }
void InitializeRegionLookupTables() { Regions().Initialize(); }
void InitializeCommandTypeLookupTables() { CommandTypes().Initialize(); }

std::u16string ContainerDeclTypeToString(ContainerDeclType value) {
  return Containers().ToString(value);
}
std::u16string RegionDeclTypeToString(RegionDeclType value) { return Regions().ToString(value); }
std::u16string CommandTypeToString(CommandType value) { return CommandTypes().ToString(value); }
// An unknown text gives 0, the same value as "Undefined", so a caller that must tell the two apart
// has to look at the text itself.
ContainerDeclType ContainerDeclTypeFromString(const char16_t* text) {
  return Containers().FromString(text, u"ContainerDeclTypeFromString");
}
RegionDeclType RegionDeclTypeFromString(const char16_t* text) {
  return Regions().FromString(text, u"RegionDeclTypeFromString");
}

std::u16string AlignmentTypeToString(AlignmentType value) { return ChoiceName(kAlignments, value); }
std::u16string DropDownBehaviorTypeToString(DropDownBehaviorType value) {
  return ChoiceName(kDropDownBehaviors, value);
}
std::u16string ArrowDirectionTypeToString(ArrowDirectionType value) {
  return ChoiceName(kArrowDirections, value);
}
AlignmentType AlignmentTypeFromString(const char16_t* text) {
  return ChoiceValue(kAlignments, text, u"AlignmentTypeFromString", u"Alignment Type");
}
DropDownBehaviorType DropDownBehaviorTypeFromString(const char16_t* text) {
  return ChoiceValue(kDropDownBehaviors, text, u"DropDownBehaviorTypeFromString",
                     u"DropDown Behavior Type");
}
ArrowDirectionType ArrowDirectionTypeFromString(const char16_t* text) {
  return ChoiceValue(kArrowDirections, text, u"ArrowDirectionTypeFromString",
                     u"Arrow Direction Type");
}

}  // namespace OXU::Extensibility
