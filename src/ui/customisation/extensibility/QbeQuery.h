// A query by example: expressions of terms over markup properties, such as the markups whose
// colour is red and whose entity type is a stamp.
#pragma once

#include <list>
#include <map>
#include <memory>

#include "ui/customisation/extensibility/QbeTerms.h"
#include "ui/customisation/extensibility/XmlDocumentImpl.h"

namespace OXU::Extensibility {

class QbeExpression : public System::IOrderable<QbeExpression>, public IXmlLegacySerializable {
 public:
  static std::shared_ptr<QbeExpression> Create(const CXMLElement* element);

  // 0 when both hold the same terms, else 1.
  int Compare(const QbeExpression& other) const override;
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;

  // One term per property name (without regard to case), in the order of the names.
  std::map<std::u16string, std::shared_ptr<QbeTerm>, NoCaseLess> terms;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

class QbeQuery : public System::IOrderable<QbeQuery>, public XmlDocumentImpl<QbeQuery> {
 public:
  static constexpr const char16_t* kClassName = u"QbeQuery";

  static std::shared_ptr<QbeQuery> Create(const CXMLElement* element);
  static std::shared_ptr<QbeQuery> CreateFromText(const char16_t* text);

  // 0 when both hold the same expressions, else 1.
  int Compare(const QbeQuery& other) const override;
  void XmlRead(const CXMLElement* element) override;
  void XmlWrite(CXMLElement* element) override;
  // Releases the expressions; the properties stay.
  void Reset() override { expressions.clear(); }

  std::list<std::shared_ptr<QbeExpression>> expressions;

 protected:
  virtual void XmlReadChildren(const CXMLElement* element);
  virtual void XmlWriteChildren(CXMLElement* element);
};

}  // namespace OXU::Extensibility
