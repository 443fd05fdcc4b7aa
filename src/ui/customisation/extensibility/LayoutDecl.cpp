/*
 * Reads, writes, compares and sorts the layout part of an extension: containers by type, each with
 * a list of fixed, relative or ordered placements. LayoutDecl::XmlRead hands each child to a
 * ContainerDecl, which picks the placement class by element name and lets it read its own
 * attributes; writing goes down the same levels. Each placement class builds on the shared helpers
 * of Placement for the element name and the xid. Reading adds to what is held and clears nothing,
 * and the placement limit is applied both to a container and to the whole layout.
 */
#include "ui/customisation/extensibility/LayoutDecl.h"

#include <algorithm>

#include "ui/customisation/extensibility/Ordering.h"

namespace OXU::Extensibility {

namespace {

// Joined once at start-up for the error message of ContainerDecl::XmlReadChildren.
const std::u16string kPlacementChoice =
    NameChoice({u"placement-fixed", u"placement-relative", u"placement-ordered"});

int32_t RequiredInteger(const std::u16string& where, const CXMLElement* element, const char16_t* name) {
  return IntegerFromText(RequiredAttributeText(where, element, name));
}

}  // namespace

// The kind must be compared first: CompareSame casts `other` to its own class without a check,
// which holds only when both kinds are equal. A fixed and a relative placement with the same xid
// are thus settled before any cast.
int Placement::Compare(const Placement& other) const {
  if (const int byKind = Order(m_kind, other.m_kind)) return byKind;
  if (const int byXid = Order(m_xid, other.m_xid)) return byXid;
  return CompareSame(other);
}

// Reads the part that all kinds share. A null element returns quietly, so each derived XmlRead has
// to repeat the null test before it reads its own attributes.
void Placement::XmlReadImpl(const CXMLElement* element, const char16_t* expectedName) {
  const std::u16string where = u"OXU::Extensibility::Placement::XmlReadImpl";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(expectedName))
    ThrowInvalidElement(where, element->GetName().GetData(), expectedName);
  m_xid = RequiredInteger(where, element, u"xid");
}

// Raises for a null element, which is why the derived XmlWrite methods call it first and use the
// element afterwards without a test.
void Placement::XmlWriteImpl(CXMLElement* element, const char16_t* name) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::Placement::XmlWriteImpl");
  element->SetName(name);
  element->SetAttribute(u"xid", TextFromInteger(m_xid).c_str());
}

void PlacementFixed::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::PlacementFixed::XmlRead";
  XmlReadImpl(element, u"placement-fixed");
  if (!element) return;
  // Members are set one at a time, so an exception at y leaves the new xid and x in place.
  x = RequiredInteger(where, element, u"x");
  y = RequiredInteger(where, element, u"y");
}

void PlacementFixed::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element, u"placement-fixed");
  element->SetAttribute(u"x", TextFromInteger(x).c_str());
  element->SetAttribute(u"y", TextFromInteger(y).c_str());
}

// Call through Compare only, which has made sure that `other` is a PlacementFixed too.
int PlacementFixed::CompareSame(const Placement& other) const {
  const auto& fixed = static_cast<const PlacementFixed&>(other);
  if (const int byX = Order(x, fixed.x)) return byX;
  return Order(y, fixed.y);
}

void PlacementRelative::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::PlacementRelative::XmlRead";
  XmlReadImpl(element, u"placement-relative");
  if (!element) return;
  alignment = AlignmentTypeFromString(RequiredAttributeText(where, element, u"alignment"));
}

void PlacementRelative::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element, u"placement-relative");
  element->SetAttribute(u"alignment", AlignmentTypeToString(alignment).c_str());
}

int PlacementRelative::CompareSame(const Placement& other) const {
  return Order(alignment, static_cast<const PlacementRelative&>(other).alignment);
}

void PlacementOrdered::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::PlacementOrdered::XmlRead";
  XmlReadImpl(element, u"placement-ordered");
  if (!element) return;
  pivotXid = RequiredInteger(where, element, u"pivot-xid");
  preOrder = BoolFromText(RequiredAttributeText(where, element, u"pre-order"));
}

void PlacementOrdered::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element, u"placement-ordered");
  element->SetAttribute(u"pivot-xid", TextFromInteger(pivotXid).c_str());
  element->SetAttribute(u"pre-order", TextFromBool(preOrder));
}

int PlacementOrdered::CompareSame(const Placement& other) const {
  const auto& ordered = static_cast<const PlacementOrdered&>(other);
  // The pivot decides first; preOrder counts only between placements around the same pivot.
  if (const int byPivot = Order(pivotXid, ordered.pivotXid)) return byPivot;
  return Order(preOrder, ordered.preOrder);
}

int ContainerDecl::Compare(const ContainerDecl& other) const {
  if (const int byType = Order(type, other.type)) return byType;
  return Order(placements.size(), other.placements.size());
}

// Moves ordered placements behind all others. Fixed and relative ones count as equal, and the
// stable sort keeps the document order within both groups: ordered 1, fixed 2, relative 3, ordered
// 4 becomes 2, 3, 1, 4.
void ContainerDecl::SortPlacements() {
  std::stable_sort(placements.begin(), placements.end(), [](const auto& a, const auto& b) {
    return a->GetKind() != Placement::kOrdered && b->GetKind() == Placement::kOrdered;
  });
}

void ContainerDecl::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::ContainerDecl::XmlRead";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(u"container"))
    ThrowInvalidElement(where, element->GetName().GetData(), u"container");
  // The type is read before the children because LayoutDecl uses it as the map key once the
  // container is complete.
  type = ContainerDeclTypeFromString(RequiredAttributeText(where, element, u"name"));
  XmlReadChildren(element);
}

void ContainerDecl::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::ContainerDecl::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    const DLString& name = child.GetName();
    std::shared_ptr<Placement> placement;
    if (name.EqualsNoCase(u"placement-fixed"))
      placement = std::make_shared<PlacementFixed>();
    else if (name.EqualsNoCase(u"placement-relative"))
      placement = std::make_shared<PlacementRelative>();
    else if (name.EqualsNoCase(u"placement-ordered"))
      placement = std::make_shared<PlacementOrdered>();
    else
      ThrowInvalidElement(where, name.GetData(), kPlacementChoice.c_str());
    // Tested before the child's attributes are read, so a container holds at most kMaxPlacements
    // placements however long the element is.
    if (placements.size() >= static_cast<size_t>(kMaxPlacements))
      ThrowTooMany(where, kMaxPlacements, u"placements in one container");
    placement->XmlRead(&child);
    // Two placements with the same xid are both kept, in document order; a lookup that takes the
    // first match depends on that order.
    placements.push_back(placement);
  });
}

void ContainerDecl::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::ContainerDecl::XmlWrite");
  element->SetName(u"container");
  element->SetAttribute(u"name", ContainerDeclTypeToString(type).c_str());
  XmlWriteChildren(element);
}

void ContainerDecl::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::ContainerDecl::XmlWriteChildren");
  // Placements are written in their present order, so a call of SortPlacements before writing
  // shows in the document.
  for (const auto& placement : placements) placement->XmlWrite(AppendChildElement(element));
}

int LayoutDecl::Compare(const LayoutDecl& other) const {
  if (const int byCount = Order(containers.size(), other.containers.size())) return byCount;
  // Equal sizes keep this iterator inside its map. Containers are paired in ascending type, and
  // any unequal pair answers 1, whichever side is the greater.
  auto theirs = other.containers.begin();
  for (const auto& [type, container] : containers)
    if (container.Compare((theirs++)->second) != 0) return 1;
  return 0;
}

void LayoutDecl::SortPlacements() {
  for (auto& [type, container] : containers) container.SortPlacements();
}

// Counted afresh on each call, so no stored total can go stale when a container is changed
// directly.
size_t LayoutDecl::PlacementCount() const {
  size_t count = 0;
  for (const auto& [type, container] : containers) count += container.placements.size();
  return count;
}

void LayoutDecl::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::LayoutDecl::XmlRead";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(u"layout"))
    ThrowInvalidElement(where, element->GetName().GetData(), u"layout");
  XmlReadChildren(element);
}

void LayoutDecl::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::LayoutDecl::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    if (!child.GetName().EqualsNoCase(u"container"))
      ThrowInvalidElement(where, child.GetName().GetData(), u"container");
    ContainerDecl container;
    container.XmlRead(&child);
    // The container is already read here, its own size held down by
    // ContainerDecl::XmlReadChildren. The sum may reach kMaxPlacements but not pass it: with one
    // place left, a container of two is refused and the layout keeps the containers added before.
    if (PlacementCount() + container.placements.size() > static_cast<size_t>(kMaxPlacements))
      ThrowTooMany(where, kMaxPlacements, u"placements in one layout");
    // Of two containers with the same type the first stays and the later one is dropped with its
    // placements; they are not merged.
    containers.emplace(container.type, std::move(container));
  });
}

void LayoutDecl::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::LayoutDecl::XmlWrite");
  element->SetName(u"layout");
  XmlWriteChildren(element);
}

void LayoutDecl::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::LayoutDecl::XmlWriteChildren");
  // The map sets the order, so containers come out in ascending type and not in the order in which
  // they were read.
  for (auto& [type, container] : containers) container.XmlWrite(AppendChildElement(element));
}

}  // namespace OXU::Extensibility
