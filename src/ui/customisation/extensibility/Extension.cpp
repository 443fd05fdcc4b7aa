/*
 * Turns an "extension" XML document into a map of controls by xid plus a layout, writes both back,
 * and answers lookups across the two. Reading goes from XmlRead through XmlReadChildren, which
 * hands "controls" to XmlReadChildrenEx and "layout" to the layout; writing follows the same path
 * in the other direction. Placements refer to controls by xid alone and reading does not match the
 * two, so the lookups must cope with an xid that names no control. RegisterControlDelegates needs
 * the document fully read, since it walks the placements and finds both buttons and delegates in
 * the control map.
 */
#include "ui/customisation/extensibility/Extension.h"

#include <cstdio>
#include <cstring>
#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/customisation/extensibility/Ordering.h"

namespace OXU::Extensibility {

namespace {

constexpr const char16_t* kRootName = u"extension";
constexpr const char16_t* kExtensionNamespace = u"http://schemas.oxu.example/oxu-orlix-extension.xsd";

// The format must hold exactly one %ld, which the cast to long matches. snprintf cuts text that
// does not fit the 128 bytes, and widening char by char is right for ASCII formats only.
std::u16string DelegateMessage(const char* format, int32_t xid) {
  char text[128];
  std::snprintf(text, sizeof text, format, static_cast<long>(xid));
  return std::u16string(text, text + std::strlen(text));
}

}  // namespace

// The caller's pointer keeps its old value when the xid has no entry.
bool ControlDeclRegistry::TryGet(int32_t xid, std::shared_ptr<ControlDecl>& control) const {
  const auto found = m_entries.find(xid);
  if (found == m_entries.end()) return false;
  control = found->second;
  return true;
}

int Extension::Compare(const Extension& other) const {
  if (const int byProperties = m_properties.Compare(other.m_properties)) return byProperties;
  if (const int byCount = Order(controls.size(), other.controls.size())) return byCount;
  auto theirs = other.controls.begin();
  // The counts are equal here, so the second iterator cannot run past its end. Controls are paired
  // by their position in ascending xid.
  for (const auto& [xid, control] : controls)
    if (control->Compare(*(theirs++)->second) != 0) return 1;
  return layout.Compare(other.layout);
}

bool Extension::TryGetControl(int32_t xid, std::shared_ptr<ControlDecl>& control) const {
  const auto found = controls.find(xid);
  if (found == controls.end()) return false;
  control = found->second;
  return true;
}

bool Extension::TryGetPlacedControl(int32_t xid, ContainerDeclType type, ControlPlacement& answer) const {
  const auto container = layout.containers.find(type);
  if (container == layout.containers.end()) return false;
  std::shared_ptr<ControlDecl> control;
  // Tested before the placements are walked: an xid without a control, or with one that is no
  // button, answers false and leaves `answer` untouched.
  if (!TryGetControl(xid, control) || !AsButtonDecl(control)) return false;
  for (const auto& placement : container->second.placements) {
    if (placement->GetXid() != xid) continue;
    answer = ControlPlacement{control, type, placement};
    return true;
  }
  return false;
}

void Extension::RegisterControlDelegates(ControlDeclRegistry& registry) const {
  const std::u16string where = u"OXU::Extensibility::Extension::RegisterControlDelegates";
  registry.Clear();
  for (const auto& [type, container] : layout.containers) {
    for (const auto& placement : container.placements) {
      std::shared_ptr<ControlDecl> control;
      // A placement whose xid names no control is passed over without an error; only a bad
      // delegate xid raises.
      if (!TryGetControl(placement->GetXid(), control)) continue;
      const auto dropDown = AsDropDownButtonDecl(control);
      if (!dropDown) continue;
      const int32_t delegateXid = dropDown->GetDelegateXid();
      if (delegateXid < 0)
        throw System::ArgumentRangeException(
            where, DelegateMessage("Delegate Xid '%ld' out of range, must be greater than or equal to zero.",
                                   delegateXid));
      // Zero stands for "no delegate". A button placed twice is linked at its first placement and
      // skipped at the next. For example, drop-down 5 with delegate 7 gives the entry 5 -> control
      // 7, and control 7 needs no placement of its own.
      if (delegateXid == 0 || registry.Contains(dropDown->GetXid())) continue;
      std::shared_ptr<ControlDecl> delegate;
      if (!TryGetControl(delegateXid, delegate))
        throw System::ArgumentRangeException(
            where, DelegateMessage("Delegate Xid '%ld' references non-existent control.", delegateXid));
      registry.Register(dropDown->GetXid(), delegate);
    }
  }
}

// Adds to what is already held and clears nothing, so call Reset first when the object has been
// used before. A null element changes nothing.
void Extension::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::Extension::XmlRead";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kRootName))
    ThrowInvalidElement(where, element->GetName().GetData(), kRootName);
  m_properties.Read(element);
  XmlReadChildren(element);
}

void Extension::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::Extension::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    if (child.GetName().EqualsNoCase(u"controls"))
      XmlReadChildrenEx(&child);
    else if (child.GetName().EqualsNoCase(u"layout"))
      layout.XmlRead(&child);
    else
      ThrowInvalidElement(where, child.GetName().GetData(), NameChoice({u"layout", u"controls"}).c_str());
  });
}

void Extension::XmlReadChildrenEx(const CXMLElement* controlsElement) {
  const std::u16string where = u"OXU::Extensibility::Extension::XmlReadChildrenEx";
  ForEachChildElement(where, controlsElement, [&](const CXMLElement& child) {
    const DLString& name = child.GetName();
    std::shared_ptr<ControlDecl> control;
    if (name.EqualsNoCase(u"button"))
      control = std::make_shared<ButtonDecl>();
    else if (name.EqualsNoCase(u"drop-down-button"))
      control = std::make_shared<DropDownButtonDecl>();
    else if (name.EqualsNoCase(u"menu"))
      control = std::make_shared<MenuDecl>();
    else
      ThrowInvalidElement(where, name.GetData(), NameChoice({u"button", u"drop-down-button", u"menu"}).c_str());
    // Tested before the child is read: with 1000 controls held the next child is refused, even one
    // that repeats a known xid.
    if (controls.size() >= static_cast<size_t>(kMaxExtensionControls))
      ThrowTooMany(where, kMaxExtensionControls, u"controls in one extension");
    control->XmlRead(&child);
    // The xid is known only after XmlRead, so the insertion comes last. When two controls share an
    // xid, emplace keeps the first and drops the later one.
    controls.emplace(control->GetXid(), control);
  });
}

void Extension::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::Extension::XmlWrite");
  element->SetName(kRootName);
  m_properties.Write(element);
  element->SetAttribute(u"xmlns", kExtensionNamespace);
  XmlWriteChildren(element);
}

void Extension::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::Extension::XmlWriteChildren");
  // The "controls" element is written even when there are no controls, and before the layout.
  CXMLElement* controlsElement = AppendChildElement(element);
  controlsElement->SetName(u"controls");
  WriteControls(controlsElement);
  layout.XmlWrite(AppendChildElement(element));
}

void Extension::WriteControls(CXMLElement* controlsElement) {
  if (!controlsElement) ThrowElementNull(u"OXU::Extensibility::Extension::WriteControls");
  for (const auto& [xid, control] : controls) control->XmlWrite(AppendChildElement(controlsElement));
}

void Extension::Reset() {
  m_properties = XmlDocumentProperties();
  controls.clear();
  layout.Clear();
}

}  // namespace OXU::Extensibility
