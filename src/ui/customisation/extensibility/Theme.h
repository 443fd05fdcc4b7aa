// A theme: for each region of the user interface its background, its foreground colour and
// whether it is dark. One XML document, root "theme", holding at most one region per type.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "platform/kernel/modules.h"
#include "ui/customisation/extensibility/RegionDecl.h"
#include "ui/customisation/extensibility/XmlDocumentImpl.h"

namespace OXU::Extensibility {

struct RegionTypeLess {
  bool operator()(const RegionDecl& a, const RegionDecl& b) const { return a.type < b.type; }
};

// A document that lists more regions than this is refused whole: there are 14 region types.
constexpr int kMaxThemeRegionElements = 1000;

class Theme : public System::IOrderable<Theme>, public XmlDocumentImpl<Theme> {
 public:
  static constexpr const char16_t* kClassName = u"Theme";
  using Regions = std::set<RegionDecl, RegionTypeLess>;

  // Names without regard to case, the properties, the numbers of regions; equal numbers give 0
  // when every region equals its partner and 1 otherwise, whichever side asks.
  int Compare(const Theme& other) const override;

  // The built-in theme stored as resource `id` of type "THEME" in the module: UTF-8 text after
  // a byte-order mark. A missing or empty resource raises InvalidOperationException, a faulty
  // document the reading errors.
  void ReadResource(HMODULE module, int32_t id);

  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  // Fresh properties, no regions; the name stays (every read sets it again).
  void Reset() override;

  std::u16string name;
  Regions regions;

 protected:
  // Every child is "regions", each read by XmlReadChildrenEx into the one set.
  virtual void XmlReadChildren(const CXMLElement* element);
  // Every child is "region"; a region of a type already held is dropped.
  virtual void XmlReadChildrenEx(const CXMLElement* regionsElement);
  virtual void XmlWriteChildren(CXMLElement* regionsElement);

 private:
  int m_regionElements = 0;
};

}  // namespace OXU::Extensibility
