// An extension: the buttons, drop-down buttons and menus a host adds to the control, and the
// layout that places the buttons in the control's containers. Root "extension".
#pragma once

#include <map>
#include <memory>

#include "ui/customisation/extensibility/ControlDecl.h"
#include "ui/customisation/extensibility/LayoutDecl.h"
#include "ui/customisation/extensibility/XmlDocumentImpl.h"

namespace OXU::Extensibility {

// A placed button: what a container needs to make it.
struct ControlPlacement {
  std::shared_ptr<ControlDecl> control;
  ContainerDeclType containerType = 0;
  std::shared_ptr<Placement> placement;
};

// The delegate of each placed drop-down button, by the button's xid.
class ControlDeclRegistry {
 public:
  virtual ~ControlDeclRegistry() = default;
  bool Contains(int32_t xid) const { return m_entries.count(xid) != 0; }
  bool TryGet(int32_t xid, std::shared_ptr<ControlDecl>& control) const;
  // An entry already held for the xid stays.
  void Register(int32_t xid, const std::shared_ptr<ControlDecl>& control) { m_entries.emplace(xid, control); }
  void Remove(int32_t xid) { m_entries.erase(xid); }
  void Clear() { m_entries.clear(); }
  size_t Size() const { return m_entries.size(); }

 private:
  std::map<int32_t, std::shared_ptr<ControlDecl>> m_entries;
};

// An extension declares no more controls than this.
constexpr int kMaxExtensionControls = 1000;

class Extension : public System::IOrderable<Extension>, public XmlDocumentImpl<Extension> {
 public:
  static constexpr const char16_t* kClassName = u"Extension";
  using Controls = std::map<int32_t, std::shared_ptr<ControlDecl>>;

  // Properties, the number of controls, any unequal pair of controls, then the layouts.
  int Compare(const Extension& other) const override;

  bool TryGetControl(int32_t xid, std::shared_ptr<ControlDecl>& control) const;
  void SortPlacements() { layout.SortPlacements(); }
  // The button (a menu does not count) that the container of that type places with that xid,
  // the first such placement of the container.
  bool TryGetPlacedControl(int32_t xid, ContainerDeclType type, ControlPlacement& answer) const;
  // Links each placed drop-down button to its delegate. ArgumentRangeException for a delegate
  // xid below 0 or naming no control; the entries made so far stay.
  void RegisterControlDelegates(ControlDeclRegistry& registry) const;

  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  // Fresh properties, no controls, an empty layout.
  void Reset() override;

  // By xid, at most one per xid.
  Controls controls;
  LayoutDecl layout;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlReadChildrenEx(const CXMLElement* controlsElement);
  // One child of "controls" per control, in ascending xid.
  virtual void WriteControls(CXMLElement* controlsElement);
  virtual void XmlWriteChildren(CXMLElement* element);
};

}  // namespace OXU::Extensibility
