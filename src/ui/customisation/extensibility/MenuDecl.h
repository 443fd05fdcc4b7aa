// Menus an extension declares: a flat list of text items and separators, built into a pop-up
// menu whose command ids are the items' xids.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/win/menus/Menus.h"
#include "ui/customisation/extensibility/ControlDecl.h"

namespace OXU::Extensibility {

class MenuItemDecl : public ControlDecl {};

class MenuTextDecl : public MenuItemDecl {
 public:
  void SetLabel(const std::u16string& label) { m_label = label; }
  const std::u16string& GetLabel() const { return m_label; }
  void SetImage(const std::u16string& path) { m_image = path; }
  const std::u16string& GetImage() const { return m_image; }

  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

 protected:
  int CompareSame(const ControlDecl& other) const override;
  // Every child is "image", whose text is the picture's path; the last one counts.
  virtual void XmlReadChildren(const CXMLElement* element);

  std::u16string m_label, m_image;
};

class MenuSeparatorDecl : public MenuItemDecl {
 public:
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
};

// Makes the picture of an item from its image path: a bitmap the menu shows beside the label
// (owned by the caller, released once the menu is gone), or null when the image cannot load.
using MenuPictureMaker = std::function<HBITMAP(const std::u16string& imagePath)>;

// A declared menu lists no more items than this.
constexpr int kMaxMenuItems = 1000;

class MenuDecl : public ControlDecl {
 public:
  using Items = std::list<std::shared_ptr<MenuItemDecl>>;

  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  // A new pop-up menu of the items, owned by the caller; SystemException when the menu or an
  // item cannot be made (nothing is returned then), TypeException for an item of another class.
  HMENU Create(const MenuPictureMaker& pictures = nullptr) const;

  Items items;

 protected:
  // Xid, the number of items, then the items pair by pair.
  int CompareSame(const ControlDecl& other) const override;
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

// The clean-up passes of every pop-up menu, run after the items of hidden and disabled commands
// were dealt with: sub-menus without any command go with their item, then separators at either
// end and doubled ones go, in sub-menus too. A null menu is left alone.
void RemoveEmptySubMenus(HMENU menu);
void RemoveRedundantMenuSeparators(HMENU menu);

}  // namespace OXU::Extensibility
