/*
 * Turns changemark XML into the list of types and their states. Both loaders empty the old list,
 * build a tree and hand its root to Parse, which keeps the entries it can use and skips the rest
 * without failing the load. FindType then searches that list.
 */
#include "ui/customisation/options/ChangemarkManager.h"

#include "foundation/XMLTree.h"
#include "ui/customisation/options/SettingsFile.h"

namespace OXU {

namespace {

// True only for the exact lower-case text "true"; "True", "1" or a missing attribute counts as
// false.
bool IsTrueAttribute(const CXMLElement& element, const char16_t* name) {
  DLString value;
  return element.QueryAttributeValue(name, value) && value.Compare(u"true") == 0;
}

// The colour of <Color><red/><green/><blue/></Color>, each number's low 8 bits; false unless
// all three are there.
bool ReadColor(const CXMLElement* color, COLORREF& value) {
  if (color == nullptr) return false;
  const CXMLElement* red = color->FindChild(u"red");
  const CXMLElement* green = color->FindChild(u"green");
  const CXMLElement* blue = color->FindChild(u"blue");
  if (red == nullptr || green == nullptr || blue == nullptr) return false;
  // Red goes to the low byte, so 255, 128, 0 gives 0x0080FF. A number above 255 wraps: 300 becomes
  // 44.
  value = static_cast<COLORREF>(red->GetValue().ToInt() & 0xFF) | static_cast<COLORREF>(green->GetValue().ToInt() & 0xFF) << 8 |
          static_cast<COLORREF>(blue->GetValue().ToInt() & 0xFF) << 16;
  return true;
}

bool IsElementNamed(const CXMLElement* node, const char16_t* name) {
  return node != nullptr && node->GetKind() == XMLNodeElement && node->GetName().EqualsNoCase(name);
}

}  // namespace

bool ChangemarkManager::LoadFromFile(const DLString& path) {
  // Cleared before reading, so a failed load leaves no types from the previous one.
  types_.clear();
  CXMLTree tree;
  return SettingsFile::ReadXml(path, tree) && Parse(tree);
}

// The first of several types with the same name wins. The pointer leads into the list, so the next
// load makes it invalid.
const ChangemarkType* ChangemarkManager::FindType(const DLString& name) const {
  for (const ChangemarkType& type : types_)
    if (type.name.GetLength() == name.GetLength() && type.name.CompareNoCase(name.GetData()) == 0) return &type;
  return nullptr;
}

bool ChangemarkManager::LoadFromString(const DLString& xml) {
  types_.clear();
  CXMLTree tree;
  if (!tree.ReadString(xml)) return false;
  return Parse(tree);
}

bool ChangemarkManager::Parse(const CXMLElement& root) {
  if (!root.GetName().EqualsNoCase(u"ChangemarkConfiguration")) return false;
  const CXMLElement* types = root.FindChild(u"Types");
  if (types == nullptr) return false;
  for (int i = 0; i < types->GetChildCount(); ++i) {
    const CXMLElement* typeElement = types->GetChild(i);
    ChangemarkType type;
    if (!IsElementNamed(typeElement, u"ChangemarkType") || !typeElement->QueryAttributeValue(u"name", type.name)) continue;
    type.isDefault = IsTrueAttribute(*typeElement, u"defaultType");
    for (int j = 0; j < typeElement->GetChildCount(); ++j) {
      const CXMLElement* stateElement = typeElement->GetChild(j);
      ChangemarkState state;
      if (!IsElementNamed(stateElement, u"State") || !stateElement->QueryAttributeValue(u"name", state.name)) continue;
      state.isDefault = IsTrueAttribute(*stateElement, u"defaultState");
      // A state without a full colour is dropped, and a type left with no states is dropped below.
      if (ReadColor(stateElement->FindChild(u"Color"), state.color)) type.states.push_back(std::move(state));
    }
    if (!type.states.empty()) types_.push_back(std::move(type));
  }
  return true;
}

}  // namespace OXU
