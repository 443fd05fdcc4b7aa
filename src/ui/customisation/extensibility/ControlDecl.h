// The controls an extension declares, each known by its xid: buttons and drop-down buttons with
// their label, tooltip, pictures and padding. Menus are declared in MenuDecl.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/customisation/extensibility/ValueTables.h"
#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

class IControlDecl : public IXmlLegacySerializable {
 public:
  virtual int32_t GetXid() const = 0;
};

class ControlDecl : public IControlDecl, public System::IOrderable<ControlDecl> {
 public:
  ControlDecl() = default;
  ControlDecl(const ControlDecl&) = delete;
  ControlDecl& operator=(const ControlDecl&) = delete;

  int32_t GetXid() const override { return m_xid; }
  // By xid; declarations of one class then compare their own fields.
  int Compare(const ControlDecl& other) const override;

 protected:
  // The fields of this class against another of the same class.
  virtual int CompareSame(const ControlDecl&) const { return 0; }
  // Checks the element's name and reads the required "xid".
  void XmlReadImpl(const CXMLElement* element, const char16_t* expectedName);
  void XmlWriteImpl(CXMLElement* element, const char16_t* name);

  int32_t m_xid = 0;
};

struct Padding {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class ButtonDecl : public ControlDecl {
 public:
  ButtonDecl() = default;
  explicit ButtonDecl(Padding padding) : m_padding(padding) {}

  void SetLabel(const std::u16string& label) { m_label = label; }
  const std::u16string& GetLabel() const { return m_label; }
  void SetTooltip(const std::u16string& tooltip) { m_tooltip = tooltip; }
  const std::u16string& GetTooltip() const { return m_tooltip; }
  void SetImageDark(const std::u16string& path) { m_imageDark = path; }
  const std::u16string& GetImageDark() const { return m_imageDark; }
  void SetImageLight(const std::u16string& path) { m_imageLight = path; }
  const std::u16string& GetImageLight() const { return m_imageLight; }
  void SetPadding(Padding padding) { m_padding = padding; }
  Padding GetPadding() const { return m_padding; }

  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override { XmlWriteImpl(element, u"button"); }

 protected:
  int CompareSame(const ControlDecl& other) const override;
  void XmlReadButton(const CXMLElement* element, const char16_t* expectedName);
  void XmlWriteImpl(CXMLElement* element, const char16_t* name);
  // "image-dark", "image-light" and "padding".
  virtual void XmlReadChildren(const CXMLElement* element);

  std::u16string m_label, m_tooltip, m_imageDark, m_imageLight;
  Padding m_padding;
};

class DropDownButtonDecl : public ButtonDecl {
 public:
  DropDownBehaviorType GetDropDownBehavior() const { return m_behavior; }
  ArrowDirectionType GetArrowDirection() const { return m_arrow; }
  int32_t GetDelegateXid() const { return m_delegateXid; }

  // A behaviour of "none" and a missing "arrow-direction" fail the read.
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

 protected:
  int CompareSame(const ControlDecl& other) const override;

  DropDownBehaviorType m_behavior = 1;
  ArrowDirectionType m_arrow = 1;
  int32_t m_delegateXid = 0;
};

class MenuDecl;

// The declaration as the kind asked, sharing its ownership; empty for another kind.
std::shared_ptr<ButtonDecl> AsButtonDecl(const std::shared_ptr<ControlDecl>& control);
std::shared_ptr<DropDownButtonDecl> AsDropDownButtonDecl(const std::shared_ptr<ControlDecl>& control);
std::shared_ptr<MenuDecl> AsMenuDecl(const std::shared_ptr<ControlDecl>& control);

}  // namespace OXU::Extensibility
