/*
 * Turns an adjustment element into four sets of control ids and back again. Reading checks the
 * root name, sends each child element by its name to one of the sets, and collects the ids found
 * beneath it; writing takes the same path in reverse. Neither step resolves contradictions between
 * the sets, so a caller that wants them gone runs RemoveConflicts after reading.
 */
#include "ui/customisation/extensibility/LegacyUIAdjustment.h"

#include <algorithm>
#include <iterator>

namespace OXU::Extensibility {

namespace {

constexpr const char16_t* kRoot = u"ApplyUIAdjustment";

void XmlReadControlSet(const CXMLElement& element, LegacyUIAdjustment::ControlSet& set) {
  // Every child counts as a control id, whatever its name.
  ForEachChildElement(u"OXU::Extensibility::__XmlReadControlSet", &element,
                      [&](const CXMLElement& child) {
                        // An id that reads as 0 is skipped, and a repeated id collapses in the
                        // set.
                        if (const int32_t id = IntegerFromText(child.GetValue().GetData()))
                          set.insert(id);
                      });
}

void XmlWriteControlSet(CXMLElement* element, const LegacyUIAdjustment::ControlSet& set,
                        const char16_t* name) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::__XmlWriteControlSet");
  // An empty set leaves no element behind, which reads back as the same empty set.
  if (set.empty()) return;
  CXMLElement* setElement = AppendChildElement(element);
  setElement->SetName(name);
  for (const int32_t id : set) {
    CXMLElement* child = AppendChildElement(setElement);
    child->SetName(u"ControlID");
    child->SetValue(TextFromInteger(id).c_str());
  }
}

// Neither side wins: {1, 2, 3} and {2, 3, 4} become {1} and {4}. The shared ids are gathered first
// because erasing during the intersection would invalidate its iterators.
void RemoveShared(LegacyUIAdjustment::ControlSet& a, LegacyUIAdjustment::ControlSet& b) {
  std::vector<int32_t> shared;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(shared));
  for (const int32_t id : shared) {
    a.erase(id);
    b.erase(id);
  }
}

}  // namespace

std::unique_ptr<LegacyUIAdjustment> LegacyUIAdjustment::Create(const CXMLElement* element) {
  // XmlRead accepts null silently, so without this test a missing element would come back as an
  // empty adjustment.
  if (!element) ThrowElementNull(u"OXU::Extensibility::LegacyUIAdjustment::Create", kRoot);
  auto adjustment = std::make_unique<LegacyUIAdjustment>();
  adjustment->XmlRead(element);
  return adjustment;
}

std::unique_ptr<LegacyUIAdjustment> LegacyUIAdjustment::CreateFromText(const char16_t* text) {
  CXMLTree tree;
  ReadTextIntoTree(u"OXU::Extensibility::LegacyUIAdjustment::CreateFromText", text, tree);
  return Create(&tree);
}

int LegacyUIAdjustment::Compare(const LegacyUIAdjustment& other) const {
  const ControlSet* mine[] = {&enabled, &disabled, &shown, &hidden};
  const ControlSet* theirs[] = {&other.enabled, &other.disabled, &other.shown, &other.hidden};
  // All four sizes are compared before any content, so {1, 2} against {9} in the first set gives 1
  // whatever the ids are.
  for (int i = 0; i < 4; ++i)
    if (mine[i]->size() != theirs[i]->size()) return mine[i]->size() > theirs[i]->size() ? 1 : -1;
  for (int i = 0; i < 4; ++i)
    if (*mine[i] != *theirs[i]) return 1;
  return 0;
}

// Only opposites are paired; an id that is both enabled and hidden stays in both sets.
void LegacyUIAdjustment::RemoveConflicts() {
  RemoveShared(enabled, disabled);
  RemoveShared(shown, hidden);
}

// The sets are not emptied first, so a second read adds to what the first one gave.
void LegacyUIAdjustment::XmlRead(const CXMLElement* element) {
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kRoot))
    ThrowInvalidElement(u"OXU::Extensibility::LegacyUIAdjustment::XmlRead",
                        element->GetName().GetData(), kRoot);
  XmlReadChildren(element);
}

void LegacyUIAdjustment::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::LegacyUIAdjustment::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    const DLString& name = child.GetName();
    // Repeated elements of one name merge into the same set. An unknown name throws, and the ids
    // read before it stay.
    ControlSet* set = name.EqualsNoCase(u"Enabled")    ? &enabled
                      : name.EqualsNoCase(u"Disabled") ? &disabled
                      : name.EqualsNoCase(u"Shown")    ? &shown
                      : name.EqualsNoCase(u"Hidden")   ? &hidden
                                                       : nullptr;
    if (!set)
      ThrowInvalidElement(where, name.GetData(),
                          NameChoice({u"Enabled", u"Disabled", u"Shown", u"Hidden"}).c_str());
    XmlReadControlSet(child, *set);
  });
}

void LegacyUIAdjustment::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::LegacyUIAdjustment::XmlWrite");
  element->SetName(kRoot);
  XmlWriteControlSet(element, enabled, u"Enabled");
  XmlWriteControlSet(element, disabled, u"Disabled");
  XmlWriteControlSet(element, shown, u"Shown");
  XmlWriteControlSet(element, hidden, u"Hidden");
}

void LegacyUIAdjustment::Reset() {
  enabled.clear();
  disabled.clear();
  shown.clear();
  hidden.clear();
}

}  // namespace OXU::Extensibility
