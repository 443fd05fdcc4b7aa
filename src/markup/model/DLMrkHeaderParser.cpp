/*
 * Reads the opening groups of a markup text file in a fixed order, keeps their values, and then
 * serves the groups that follow from the same stream. Every read reuses one current group, so its
 * values must be taken before the next read. ReadHeader has to run first, and ReadGroup afterwards
 * hands out the group it may have read ahead.
 */
#include "markup/model/DLMrkHeaderParser.h"

#include <algorithm>

#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr const char16_t* kHeaderText = u"Quenderal Pictorials Markup";

// Clamps before narrowing: 300 becomes 255 and -5 becomes 0, where a bare cast would give 44 and
// 251.
uint8_t Component(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

}  // namespace

DLMrkHeaderParser::DLMrkHeaderParser(const DLString& fileName)
    : stream_(kernel::NativePath(fileName.GetData()), std::ios::in) {}

bool DLMrkHeaderParser::ReadGroup() {
  // The group read ahead is still the current one; reading again here would skip the first page.
  if (pending_) {
    pending_ = false;
    return !budget_.IsRefused();
  }
  return ReadNextGroup();
}

bool DLMrkHeaderParser::ReadNextGroup() {
  if (!stream_.good()) return false;
  group_.ReadGroup(stream_, &budget_);
  return !budget_.IsRefused() && group_.GetHead().kind != CToken::kEnd;
}

bool DLMrkHeaderParser::ReadHeader() {
  if (!stream_.is_open() || !ReadNextGroup() || !group_.GetHead().text.EqualsNoCase(u"ID")) return false;
  // Without the identification text the reading goes on, but headerText_ stays empty and
  // IsValidHeader answers false.
  if (group_.FindChild(kHeaderText) >= 0) {
    headerText_ = kHeaderText;
    if (!group_.GetIntegers(u"VER", &versionMajor_, &versionMinor_)) return false;
    if (!group_.GetIntegers(u"REV", &revision_)) return false;
  }
  // The result can be ignored: whatever group is current after a failed read, the check for
  // PAGE_COUNT or a later required group turns it down.
  ReadNextGroup();
  if (group_.GetHead().text.EqualsNoCase(u"LANG")) {
    const auto& values = group_.GetChildren();
    if (!values.empty()) language1_ = CToken::ValueText(values[0]->GetHead());
    if (values.size() > 1) language2_ = CToken::ValueText(values[1]->GetHead());
    ReadNextGroup();
  }
  // A COOKIE without an integer is not stepped over, so the PAGE_COUNT check then fails.
  if (group_.GetHead().text.EqualsNoCase(u"COOKIE") && group_.HeadIsInteger(u"COOKIE", &cookie_)) ReadNextGroup();
  if (!group_.HeadIsInteger(u"PAGE_COUNT", &pageCount_)) return false;
  ReadNextGroup();
  if (!group_.HeadIsInteger(u"NOTE_ID", &noteId_)) return false;
  ReadNextGroup();
  if (!group_.HeadIsInteger(u"EDIT_LAYER", &editLayer_)) return false;
  // The header is complete by now, so having no further group is no failure.
  if (!ReadNextGroup()) return true;
  if (group_.GetHead().text.EqualsNoCase(u"TABLES")) {
    ReadTables(group_);
  } else {
    pending_ = true;
  }
  return true;
}

void DLMrkHeaderParser::ReadTables(CTokenList& tables) {
  const auto& parts = tables.GetChildren();
  if (parts.size() < 2 || !parts[0]->GetHead().text.EqualsNoCase(u"LAYERTABLE") ||
      !parts[1]->GetHead().text.EqualsNoCase(u"PALETTE"))
    return;
  CTokenList& layerTable = *parts[0];
  CTokenList& palette = *parts[1];
  // Entries are added only for the groups present, whatever count the table claims.
  int layerCount = 0;
  if (!layerTable.GetChildren().empty()) layerCount = layerTable.GetChildren()[0]->GetHead().integerValue;
  for (int i = 0; i < layerCount && layerTable.FindChild(u"LAYER") >= 0; ++i) {
    std::vector<DLString> values;
    // Consumes the LAYER group, which moves the loop on. A count of 1 with three groups reads just
    // the first.
    layerTable.GetText(u"LAYER", nullptr, &values);
    MrkLayer layer;
    if (values.size() > 0) layer.name = values[0];
    if (values.size() > 1) layer.secondText = values[1];
    if (values.size() > 2) layer.visible = values[2].Compare(u"1") == 0;
    if (values.size() > 3) layer.number = values[3].ToInt();  // decimal, or hexadecimal after "0x";
    layers_.push_back(layer);
  }
  int colourCount = 0;
  if (!palette.GetChildren().empty()) colourCount = palette.GetChildren()[0]->GetHead().integerValue;
  for (int i = 0; i < colourCount && palette.FindChild(u"RGB") >= 0; ++i) {
    int red = 0, green = 0, blue = 0;
    palette.GetIntegers(u"RGB", &red, &green, &blue);
    // Added even when no integers could be read, as black, so that later colours keep their index.
    palette_.push_back(DLColor(Component(red), Component(green), Component(blue)));
  }
}

bool DLMrkHeaderParser::IsValidHeader() const {
  // The minor version is not checked. Version and revision start at -1, so a header that was never
  // read does not pass.
  return headerText_.EqualsNoCase(kHeaderText) && (versionMajor_ == 3 || versionMajor_ == 4) && revision_ == 1;
}

}  // namespace OXU
