/*
 * Reads declared menus from XML, writes them back, compares them and builds native pop-up menus
 * from them. MenuDecl picks the item class by element name and leaves the item to read itself;
 * Create later walks the same list in order and inserts one native item for each entry. The two
 * free functions at the end work on finished menu handles and need no declarations. Both lean on
 * the rule that a menu item with id 0 is a separator.
 */
#include "ui/customisation/extensibility/MenuDecl.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/kernel/last_error.h"
#include "ui/customisation/extensibility/Ordering.h"
#include "ui/customisation/extensibility/ShortTypeName.h"

namespace OXU::Extensibility {

namespace {

constexpr size_t kItemTextCapacity = 256;

// Destroys a menu under construction unless it is handed out.
struct MenuUnderConstruction {
  HMENU menu;
  // Runs on each exception out of MenuDecl::Create, so a half-filled menu does not leak; after
  // Release the handle is null and nothing is destroyed.
  ~MenuUnderConstruction() {
    if (menu) DestroyMenu(menu);
  }
  HMENU Release() { return std::exchange(menu, nullptr); }
};

}  // namespace

// The cast is unchecked, so the other declaration must be a MenuTextDecl too. The image decides
// only between equal labels.
int MenuTextDecl::CompareSame(const ControlDecl& other) const {
  const auto& text = static_cast<const MenuTextDecl&>(other);
  if (const int byLabel = OrderNoCase(m_label, text.m_label)) return byLabel;
  return OrderNoCase(m_image, text.m_image);
}

void MenuTextDecl::XmlRead(const CXMLElement* element) {
  XmlReadImpl(element, u"menu-text");
  if (!element) return;
  // An absent attribute leaves the label as it was.
  if (const char16_t* label = FindAttributeText(element, u"label")) m_label = label;
  XmlReadChildren(element);
}

void MenuTextDecl::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::MenuTextDecl::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    if (!child.GetName().EqualsNoCase(u"image"))
      ThrowInvalidElement(where, child.GetName().GetData(), NameChoice({u"image"}).c_str());
    m_image = child.GetValue().GetData();
  });
}

void MenuTextDecl::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element, u"menu-text");
  if (!m_label.empty()) element->SetAttribute(u"label", m_label.c_str());
  if (!m_image.empty()) AppendImageElement(element, m_image.c_str(), u"image");
}

// Only the element name is checked; attributes and children are not read, so the XML cannot give a
// separator an xid.
void MenuSeparatorDecl::XmlRead(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::MenuSeparatorDecl::XmlRead";
  if (!element) return;
  if (!element->GetName().EqualsNoCase(u"menu-separator"))
    ThrowInvalidElement(where, element->GetName().GetData(), u"menu-separator");
}

void MenuSeparatorDecl::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::MenuSeparatorDecl::XmlWrite");
  element->SetName(u"menu-separator");
}

int MenuDecl::CompareSame(const ControlDecl& other) const {
  const auto& menu = static_cast<const MenuDecl&>(other);
  // Equal counts are settled first, since the loop below advances the other list's iterator
  // without testing for its end.
  if (const int byCount = Order(items.size(), menu.items.size())) return byCount;
  auto theirs = menu.items.begin();
  for (const auto& item : items)
    if (const int byItem = item->Compare(**theirs++)) return byItem;
  return 0;
}

void MenuDecl::XmlRead(const CXMLElement* element) {
  XmlReadImpl(element, u"menu");
  if (!element) return;
  XmlReadChildren(element);
}

void MenuDecl::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::MenuDecl::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    std::shared_ptr<MenuItemDecl> item;
    if (child.GetName().EqualsNoCase(u"menu-text"))
      item = std::make_shared<MenuTextDecl>();
    else if (child.GetName().EqualsNoCase(u"menu-separator"))
      item = std::make_shared<MenuSeparatorDecl>();
    else
      ThrowInvalidElement(where, child.GetName().GetData(), NameChoice({u"menu-text", u"menu-separator"}).c_str());
    // Tested before the item is read or added: the 1000th item still goes in, the 1001st throws.
    if (items.size() >= static_cast<size_t>(kMaxMenuItems))
      ThrowTooMany(where, kMaxMenuItems, u"items in one menu");
    item->XmlRead(&child);
    items.push_back(item);
  });
}

void MenuDecl::XmlWrite(CXMLElement* element) {
  XmlWriteImpl(element, u"menu");
  XmlWriteChildren(element);
}

void MenuDecl::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::MenuDecl::XmlWriteChildren");
  for (const auto& item : items) item->XmlWrite(AppendChildElement(element));
}

HMENU MenuDecl::Create(const MenuPictureMaker& pictures) const {
  const std::u16string where = u"OXU::Extensibility::MenuDecl::Create";
  MenuUnderConstruction menu{CreatePopupMenu()};
  if (!menu.menu) throw System::SystemException(where, GetLastError());
  UINT position = 0;
  for (const auto& item : items) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    // The clean-up passes take id 0 for a separator, so a text item needs an xid other than 0 to
    // be kept as a command.
    info.wID = static_cast<UINT>(item->GetXid());
    // Filled with zeros so that the text stays terminated after the copy. It must outlive the
    // InsertMenuItemW call below, because info only points into it.
    std::vector<char16_t> text(kItemTextCapacity, u'\0');
    if (const auto* label = dynamic_cast<const MenuTextDecl*>(item.get())) {
      info.fMask |= MIIM_TYPE;
      info.fType = MFT_STRING;
      // A label too long for the item keeps its first 255 characters; a control character (a
      // tab would start an accelerator's column) shows as a space.
      const std::u16string& full = label->GetLabel();
      // One place is kept for the terminator: a label of 300 characters gives 255, and text[255]
      // remains zero.
      const size_t length = std::min(full.size(), kItemTextCapacity - 1);
      std::transform(full.begin(), full.begin() + static_cast<long>(length), text.begin(),
                     [](char16_t c) { return c < u' ' || c == u'\x7F' ? u' ' : c; });
      info.dwTypeData = text.data();
      info.cch = static_cast<UINT>(length + 1);
      // A picture is optional: with no maker, or a null bitmap from it, the item is inserted with
      // its label alone.
      if (!label->GetImage().empty() && pictures) {
        if (HBITMAP picture = pictures(label->GetImage())) {
          info.fMask |= MIIM_CHECKMARKS;
          info.hbmpUnchecked = picture;
        }
      }
    } else if (dynamic_cast<const MenuSeparatorDecl*>(item.get())) {
      info.fMask |= MIIM_TYPE;
      info.fType = MFT_SEPARATOR;
    } else {
      // typeid on a reference to a polymorphic object names its actual class, which is what the
      // message needs.
      const MenuItemDecl& other = *item;
      throw System::TypeException(where, u"unsupported menu item type '" + System::GetShortTypeName(typeid(other)) +
                                             u"' encountered");
    }
    // TRUE makes the number a position instead of a command id, so the items keep the order of the
    // list.
    if (!InsertMenuItemW(menu.menu, position++, TRUE, &info)) throw System::SystemException(where, GetLastError());
  }
  return menu.Release();
}

// Walks from the bottom so that a deletion does not move the items still to be visited. Starting
// with belowIsSeparator set makes a separator at the very end count as doubled. For separator, A,
// separator, separator, B, separator, what remains is A, separator, B.
void RemoveRedundantMenuSeparators(HMENU menu) {
  if (!menu) return;
  bool belowIsSeparator = true;
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    const bool separator = GetMenuItemID(menu, position) == 0;
    if (separator && (belowIsSeparator || position == 0)) DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
    belowIsSeparator = separator;
    if (position < GetMenuItemCount(menu))
      if (HMENU sub = GetSubMenu(menu, position)) RemoveRedundantMenuSeparators(sub);
  }
  // Two separators at the top need this last step: in separator, separator, A the loop keeps the
  // second and deletes the first, which moves the kept one to position 0.
  if (GetMenuItemCount(menu) > 0 && GetMenuItemID(menu, 0) == 0) DeleteMenu(menu, 0, MF_BYPOSITION);
}

// Meant to run before the separator pass, because deleting a sub-menu can leave the separators
// around it next to each other or at an end.
void RemoveEmptySubMenus(HMENU menu) {
  if (!menu) return;
  for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_SUBMENU;
    if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) || !info.hSubMenu) continue;
    bool hasCommand = false;
    // Separators report id 0 and so do not keep a sub-menu alive.
    for (int item = GetMenuItemCount(info.hSubMenu) - 1; item >= 0 && !hasCommand; --item)
      hasCommand = GetMenuItemID(info.hSubMenu, item) != 0;
    if (hasCommand)
      RemoveEmptySubMenus(info.hSubMenu);
    else
      DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
  }
}

}  // namespace OXU::Extensibility
