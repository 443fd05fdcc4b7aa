/*
 * Reads, writes and orders the declared controls, with each class adding its part to that of its
 * base. A read goes down the chain: the base checks the element name and takes the xid, the button
 * layer takes its attributes, and the child elements come last. Writing follows the same chain,
 * and fields that are empty or zero are mostly left out. Ordering also starts at the base and
 * reaches the fields of a class only when both sides have the same xid and the same dynamic type.
 */
#include "ui/customisation/extensibility/ControlDecl.h"

#include <typeinfo>

#include "ui/customisation/extensibility/MenuDecl.h"
#include "ui/customisation/extensibility/Ordering.h"

namespace OXU::Extensibility {

int ControlDecl::Compare(const ControlDecl& other) const {
  if (const int byXid = Order(m_xid, other.m_xid)) return byXid;
  // The typeid test must come first, because the CompareSame overrides downcast with static_cast.
  // Two declarations of different classes with one xid compare as equal.
  return typeid(*this) == typeid(other) ? CompareSame(other) : 0;
}

void ControlDecl::XmlReadImpl(const CXMLElement* element, const char16_t* expectedName) {
  const std::u16string where = u"OXU::Extensibility::ControlDecl::XmlReadImpl";
  // A null element is ignored on reading and leaves the fields as they were, while writing to null
  // raises an error. Callers that go on to use the element therefore test it again themselves.
  if (!element) return;
  if (!element->GetName().EqualsNoCase(expectedName))
    ThrowInvalidElement(where, element->GetName().GetData(), expectedName);
  m_xid = IntegerFromText(RequiredAttributeText(where, element, u"xid"));
}

void ControlDecl::XmlWriteImpl(CXMLElement* element, const char16_t* name) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::ControlDecl::XmlWriteImpl");
  element->SetName(name);
  element->SetAttribute(u"xid", TextFromInteger(m_xid).c_str());
}

int ButtonDecl::CompareSame(const ControlDecl& other) const {
  const auto& button = static_cast<const ButtonDecl&>(other);
  // The first difference decides: the four texts in this order, ignoring case, then the padding.
  // Labels "Open" and "OPEN" count as equal, so the tooltip is compared next.
  for (const auto& [mine, theirs] : {std::pair{&m_label, &button.m_label}, {&m_tooltip, &button.m_tooltip},
                                     {&m_imageDark, &button.m_imageDark}, {&m_imageLight, &button.m_imageLight}})
    if (const int byText = OrderNoCase(*mine, *theirs)) return byText;
  if (const int byRight = Order(m_padding.right, button.m_padding.right)) return byRight;
  if (const int byBottom = Order(m_padding.bottom, button.m_padding.bottom)) return byBottom;
  if (const int byTop = Order(m_padding.top, button.m_padding.top)) return byTop;
  return Order(m_padding.left, button.m_padding.left);
}

void ButtonDecl::XmlRead(const CXMLElement* element) {
  // Attributes and children are read in separate steps so that a derived class can pass its own
  // element name and read its own attributes in between.
  XmlReadButton(element, u"button");
  XmlReadChildren(element);
}

void ButtonDecl::XmlReadButton(const CXMLElement* element, const char16_t* expectedName) {
  ControlDecl::XmlReadImpl(element, expectedName);
  if (!element) return;
  // An absent attribute keeps the value the field already had; it isn't cleared.
  if (const char16_t* label = FindAttributeText(element, u"label")) m_label = label;
  if (const char16_t* tooltip = FindAttributeText(element, u"tooltip")) m_tooltip = tooltip;
}

void ButtonDecl::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::ButtonDecl::XmlReadChildren";
  if (!element) return;
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    const DLString& name = child.GetName();
    const bool dark = name.EqualsNoCase(u"image-dark");
    if (dark || name.EqualsNoCase(u"image-light")) {
      // The "value" attribute wins, and the text inside the element is used only when that
      // attribute is absent.
      const char16_t* value = FindAttributeText(&child, u"value");
      (dark ? m_imageDark : m_imageLight) = value ? value : child.GetValue().GetData();
    } else if (name.EqualsNoCase(u"padding")) {
      if (const char16_t* all = FindAttributeText(&child, u"value")) {
        const int32_t value = IntegerFromText(all);
        m_padding = Padding{value, value, value, value};
        // Leaves only the lambda, so the next child is still read. Side attributes on this same
        // element are ignored once "value" is present.
        return;
      }
      // Sides that aren't named keep their current number. After value="4", a second padding
      // element with only top="9" gives top 9 and 4 on the other three sides.
      for (const auto& [attribute, side] : {std::pair{u"top", &m_padding.top}, {u"left", &m_padding.left},
                                            {u"bottom", &m_padding.bottom}, {u"right", &m_padding.right}})
        if (const char16_t* text = FindAttributeText(&child, attribute)) *side = IntegerFromText(text);
    } else {
      ThrowInvalidElement(where, name.GetData(), NameChoice({u"image-dark", u"image-light", u"padding"}).c_str());
    }
  });
}

void ButtonDecl::XmlWriteImpl(CXMLElement* element, const char16_t* name) {
  // The qualified call is needed because this method hides the base one of the same name. It also
  // raises the error for a null element before the lines below use it.
  ControlDecl::XmlWriteImpl(element, name);
  if (!m_label.empty()) element->SetAttribute(u"label", m_label.c_str());
  if (!m_tooltip.empty()) element->SetAttribute(u"tooltip", m_tooltip.c_str());
  if (!m_imageDark.empty()) AppendImageElement(element, m_imageDark.c_str(), u"image-dark");
  if (!m_imageLight.empty()) AppendImageElement(element, m_imageLight.c_str(), u"image-light");
  const Padding& p = m_padding;
  // Padding of zero on all sides writes no element at all.
  if (p.left == 0 && p.top == 0 && p.right == 0 && p.bottom == 0) return;
  CXMLElement* padding = AppendChildElement(element);
  padding->SetName(u"padding");
  // Equal sides shrink to one attribute: 3, 3, 3, 3 becomes value="3". With top 4 and the rest 0,
  // only top="4" is written.
  if (p.top == p.left && p.left == p.right && p.right == p.bottom) {
    padding->SetAttribute(u"value", TextFromInteger(p.top).c_str());
    return;
  }
  for (const auto& [attribute, side] : {std::pair{u"top", p.top}, {u"left", p.left}, {u"bottom", p.bottom},
                                        {u"right", p.right}})
    if (side != 0) padding->SetAttribute(attribute, TextFromInteger(side).c_str());
}

int DropDownButtonDecl::CompareSame(const ControlDecl& other) const {
  // The button fields decide first; the fields of this class only break a tie. The cast below
  // relies on the type check made in Compare.
  if (const int asButton = ButtonDecl::CompareSame(other)) return asButton;
  const auto& button = static_cast<const DropDownButtonDecl&>(other);
  if (const int byBehavior = Order(m_behavior, button.m_behavior)) return byBehavior;
  if (const int byArrow = Order(m_arrow, button.m_arrow)) return byArrow;
  return Order(m_delegateXid, button.m_delegateXid);
}

void DropDownButtonDecl::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::DropDownButtonDecl::XmlRead";
  XmlReadButton(element, u"drop-down-button");
  if (!element) return;
  if (const char16_t* behavior = FindAttributeText(element, u"drop-down"))
    m_behavior = DropDownBehaviorTypeFromString(behavior);
  // Without a "drop-down" attribute the field keeps its earlier value, which is 1 in a new
  // declaration, so this raises only when the behaviour is 0. It runs before the children are
  // read, but label, tooltip and xid are already stored by then.
  if (m_behavior == 0)
    throw System::InvalidOperationException(where, u"Must specify 'split' or 'standard' for drop down button");
  m_arrow = ArrowDirectionTypeFromString(RequiredAttributeText(where, element, u"arrow-direction"));
  if (const char16_t* delegate = FindAttributeText(element, u"delegate-xid")) m_delegateXid = IntegerFromText(delegate);
  XmlReadChildren(element);
}

void DropDownButtonDecl::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element, u"drop-down-button");
  element->SetAttribute(u"drop-down", DropDownBehaviorTypeToString(m_behavior).c_str());
  element->SetAttribute(u"arrow-direction", ArrowDirectionTypeToString(m_arrow).c_str());
  // Zero stands for no delegate, and only positive ids are written.
  if (m_delegateXid > 0) element->SetAttribute(u"delegate-xid", TextFromInteger(m_delegateXid).c_str());
}

std::shared_ptr<ButtonDecl> AsButtonDecl(const std::shared_ptr<ControlDecl>& control) {
  // Drop-down buttons derive from ButtonDecl and are returned here too, so code that tells the two
  // apart must ask for the drop-down kind first. An empty pointer gives an empty result.
  return std::dynamic_pointer_cast<ButtonDecl>(control);
}

std::shared_ptr<DropDownButtonDecl> AsDropDownButtonDecl(const std::shared_ptr<ControlDecl>& control) {
  return std::dynamic_pointer_cast<DropDownButtonDecl>(control);
}

std::shared_ptr<MenuDecl> AsMenuDecl(const std::shared_ptr<ControlDecl>& control) {
  // The cast needs the complete MenuDecl type, hence the MenuDecl.h include; the header only
  // declares the class forward.
  return std::dynamic_pointer_cast<MenuDecl>(control);
}

}  // namespace OXU::Extensibility
