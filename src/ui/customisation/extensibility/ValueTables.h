// The enumerations the customisation documents name by text: the containers of the control,
// the theme regions, the command kinds, alignments, drop-down behaviours and arrow directions.
#pragma once

#include <cstdint>
#include <string>

namespace OXU::Extensibility {

using ContainerDeclType = int32_t;     // 0 "Undefined" to 21 "PalletteSubmenu"
using RegionDeclType = int32_t;        // 0 "Undefined" to 13 "TextCompareHeaderRegion"
using CommandType = int32_t;           // 0 "cmd-null", 1 "cmd-select-text", 2 "cmd-set-check"
using AlignmentType = int32_t;         // 0 "left", 1 "center", 2 "right"
using DropDownBehaviorType = int32_t;  // 0 "none", 1 "standard", 2 "split"
using ArrowDirectionType = int32_t;    // 1 "down", 2 "right"

// The table pairs are filled once, on first use; a second fill raises InvalidOperationException.
void InitializeContainerLookupTables();
void InitializeRegionLookupTables();
void InitializeCommandTypeLookupTables();

// "invalid" for a value outside the table.
std::u16string ContainerDeclTypeToString(ContainerDeclType value);
std::u16string RegionDeclTypeToString(RegionDeclType value);
std::u16string CommandTypeToString(CommandType value);
// Without regard to case; 0 for a text not in the table, ArgumentNullException for null.
ContainerDeclType ContainerDeclTypeFromString(const char16_t* text);
RegionDeclType RegionDeclTypeFromString(const char16_t* text);

std::u16string AlignmentTypeToString(AlignmentType value);
std::u16string DropDownBehaviorTypeToString(DropDownBehaviorType value);
std::u16string ArrowDirectionTypeToString(ArrowDirectionType value);
// Without regard to case; ArgumentRangeException for a text that is none of the choices.
AlignmentType AlignmentTypeFromString(const char16_t* text);
DropDownBehaviorType DropDownBehaviorTypeFromString(const char16_t* text);
ArrowDirectionType ArrowDirectionTypeFromString(const char16_t* text);

}  // namespace OXU::Extensibility
