// A host's adjustment of the viewer's built-in controls: control ids to enable, disable, show
// and hide. The root "ApplyUIAdjustment" carries no document properties.
#pragma once

#include <memory>
#include <set>

#include "ui/customisation/extensibility/XmlDocumentImpl.h"

namespace OXU::Extensibility {

class LegacyUIAdjustment : public System::IOrderable<LegacyUIAdjustment>,
                           public XmlDocumentImpl<LegacyUIAdjustment> {
 public:
  static constexpr const char16_t* kClassName = u"LegacyUIAdjustment";
  using ControlSet = std::set<int32_t>;

  // A document read from the element; the element-null error for none.
  static std::unique_ptr<LegacyUIAdjustment> Create(const CXMLElement* element);
  // Text that is no XML fails the root test.
  static std::unique_ptr<LegacyUIAdjustment> CreateFromText(const char16_t* text);

  // By the sizes of the four sets in turn; equal sizes give 0 for equal sets, else 1.
  int Compare(const LegacyUIAdjustment& other) const override;
  // Drops every id that is both enabled and disabled, or both shown and hidden.
  virtual void RemoveConflicts();

  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  // Empties the four sets; the properties stay.
  void Reset() override;

  ControlSet enabled, disabled, shown, hidden;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
};

}  // namespace OXU::Extensibility
