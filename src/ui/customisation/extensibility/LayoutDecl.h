// Where an extension's buttons go: for each container of the control a list of placements,
// fixed at a position, appended with an alignment, or ordered next to another control.
#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <vector>

#include "ui/customisation/extensibility/ValueTables.h"
#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

class Placement : public System::IOrderable<Placement>, public IXmlLegacySerializable {
 public:
  enum Kind : int32_t { kRelative = 0, kFixed = 1, kOrdered = 2 };

  explicit Placement(Kind kind) : m_kind(kind) {}
  Placement(const Placement&) = delete;
  Placement& operator=(const Placement&) = delete;

  int32_t GetXid() const { return m_xid; }
  Kind GetKind() const { return m_kind; }
  // Kind, xid, then the fields of placements of one class.
  int Compare(const Placement& other) const override;

 protected:
  virtual int CompareSame(const Placement& other) const = 0;
  void XmlReadImpl(const CXMLElement* element, const char16_t* expectedName);
  void XmlWriteImpl(CXMLElement* element, const char16_t* name);

  int32_t m_xid = 0;
  Kind m_kind;
};

class PlacementFixed : public Placement {
 public:
  PlacementFixed() : Placement(kFixed) {}
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  int32_t x = 0, y = 0;

 protected:
  int CompareSame(const Placement& other) const override;
};

class PlacementRelative : public Placement {
 public:
  PlacementRelative() : Placement(kRelative) {}
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  AlignmentType alignment = 0;

 protected:
  int CompareSame(const Placement& other) const override;
};

class PlacementOrdered : public Placement {
 public:
  PlacementOrdered() : Placement(kOrdered) {}
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  int32_t pivotXid = 0;
  bool preOrder = true;

 protected:
  int CompareSame(const Placement& other) const override;
};

class ContainerDecl : public System::IOrderable<ContainerDecl>, public IXmlLegacySerializable {
 public:
  using Placements = std::vector<std::shared_ptr<Placement>>;

  // Type, then the number of placements.
  int Compare(const ContainerDecl& other) const override;
  // Relative and fixed placements first, ordered ones after, each in document order.
  void SortPlacements();
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  ContainerDeclType type = 0;
  Placements placements;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

// An extension places no more buttons than this in all.
constexpr int kMaxPlacements = 1000;

class LayoutDecl : public System::IOrderable<LayoutDecl>, public IXmlLegacySerializable {
 public:
  // By container type, one container per type.
  using Containers = std::map<ContainerDeclType, ContainerDecl>;

  // The number of containers, then 0 when every container equals its partner, else 1.
  int Compare(const LayoutDecl& other) const override;
  void SortPlacements();
  void Clear() { containers.clear(); }
  // Adds to what earlier "layout" elements gave; a container type already held keeps the first.
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  // The placements of every container together.
  size_t PlacementCount() const;

  Containers containers;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

}  // namespace OXU::Extensibility
