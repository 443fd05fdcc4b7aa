/*
 * Reads a query by example from XML, writes it back and compares two of them. Control goes down
 * three levels: a query makes one expression per child element, and an expression gets its terms
 * from QbeTerm::Fabricate, which knows just the relations registered beforehand. The registration
 * must therefore come before the first read. Writing takes the same path, with the query, its
 * expressions and their terms each filling an element of their own. Comparison ends in the terms'
 * written values.
 */
#include "ui/customisation/extensibility/QbeQuery.h"

namespace OXU::Extensibility {

namespace {

constexpr const char16_t* kQueryName = u"qbe-query";
constexpr const char16_t* kExpressionName = u"qbe-exp";
constexpr const char16_t* kQueryNamespace = u"http://schemas.oxu.example/oxu-orlix-query.xsd";

// Two terms are the same when they name one property by one relation and hold equal values:
// their written forms are equal.
bool SameTerm(const std::shared_ptr<QbeTerm>& a, const std::shared_ptr<QbeTerm>& b) {
  if (!a || !b) return a == b;
  // The property comparison leaves the relation out, so the concrete types are compared too:
  // "string-equal-to" and "string-less-equal" on one property differ.
  if (typeid(*a) != typeid(*b) || a->Compare(*b) != 0) return false;
  CXMLElement first, second;
  a->XmlWrite(&first);
  b->XmlWrite(&second);
  // Both sides go through the same writer, so its rounding counts: the floats 0.123456 and
  // 0.123457 are both written "0.12346" and are equal here.
  return first.GetAttributeValue(u"value").Compare(second.GetAttributeValue(u"value").GetData()) == 0;
}

}  // namespace

std::shared_ptr<QbeExpression> QbeExpression::Create(const CXMLElement* element) {
  auto expression = std::make_shared<QbeExpression>();
  expression->XmlRead(element);
  return expression;
}

int QbeExpression::Compare(const QbeExpression& other) const {
  if (terms.size() != other.terms.size()) return 1;
  // Both maps are sorted by name without regard to case, so equal sets meet pairwise whatever
  // order they were added in. The size test above lets one end check serve both.
  for (auto a = terms.begin(), b = other.terms.begin(); a != terms.end(); ++a, ++b)
    if (!SameTerm(a->second, b->second)) return 1;
  return 0;
}

void QbeExpression::XmlRead(const CXMLElement* element) {
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kExpressionName))
    ThrowInvalidElement(u"OXU::Extensibility::QbeExpression::XmlRead",
                        element->GetName().GetData(), kExpressionName);
  XmlReadChildren(element);
}

void QbeExpression::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::QbeExpression::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    // The registry matches letter case, so an element "String-equal-to" gets no term and ends in
    // the exception below.
    std::shared_ptr<QbeTerm> term = QbeTerm::Fabricate(&child);
    if (!term)
      throw System::XmlException(where, u"Invalid element '" +
                                            std::u16string(child.GetName().GetData()) +
                                            u"' encountered, did you remember to Register this "
                                            u"value type?");
    // The first term of a property name stays: after one on "Colour", a second on "colour" is read
    // and dropped.
    terms.emplace(term->GetProperty().GetName(), std::move(term));
  });
}

void QbeExpression::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::QbeExpression::XmlWrite");
  element->SetName(kExpressionName);
  XmlWriteChildren(element);
}

void QbeExpression::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::QbeExpression::XmlWriteChildren");
  for (const auto& [name, term] : terms)
    if (term) term->XmlWrite(AppendChildElement(element));
}

std::shared_ptr<QbeQuery> QbeQuery::Create(const CXMLElement* element) {
  auto query = std::make_shared<QbeQuery>();
  query->XmlRead(element);
  return query;
}

std::shared_ptr<QbeQuery> QbeQuery::CreateFromText(const char16_t* text) {
  CXMLTree tree;
  ReadTextIntoTree(u"OXU::Extensibility::QbeQuery::CreateFromText", text, tree);
  // The tree ends with this call; the terms hold their own copies of name and value.
  return Create(&tree);
}

int QbeQuery::Compare(const QbeQuery& other) const {
  if (expressions.size() != other.expressions.size()) return 1;
  // Unlike terms, expressions are compared by position, so the same two in reverse order make a
  // different query.
  for (auto a = expressions.begin(), b = other.expressions.begin(); a != expressions.end(); ++a, ++b) {
    if (!*a || !*b) {
      if (*a != *b) return 1;
      continue;
    }
    if ((*a)->Compare(**b) != 0) return 1;
  }
  return 0;
}

void QbeQuery::XmlRead(const CXMLElement* element) {
  if (!element) return;
  if (!element->GetName().EqualsNoCase(kQueryName))
    ThrowInvalidElement(u"OXU::Extensibility::QbeQuery::XmlRead", element->GetName().GetData(),
                        kQueryName);
  m_properties.Read(element);
  XmlReadChildren(element);
}

void QbeQuery::XmlReadChildren(const CXMLElement* element) {
  const std::u16string where = u"OXU::Extensibility::QbeQuery::XmlReadChildren";
  ForEachChildElement(where, element, [&](const CXMLElement& child) {
    if (!child.GetName().EqualsNoCase(kExpressionName))
      ThrowInvalidElement(where, child.GetName().GetData(), kExpressionName);
    // Appends, so a second read into the same query adds to its expressions unless Reset comes
    // first.
    expressions.push_back(QbeExpression::Create(&child));
  });
}

void QbeQuery::XmlWrite(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::QbeQuery::XmlWrite");
  element->SetName(kQueryName);
  m_properties.Write(element);
  element->SetAttribute(u"xmlns", kQueryNamespace);
  XmlWriteChildren(element);
}

void QbeQuery::XmlWriteChildren(CXMLElement* element) {
  if (!element) ThrowElementNull(u"OXU::Extensibility::QbeQuery::XmlWriteChildren");
  for (const auto& expression : expressions)
    if (expression) expression->XmlWrite(AppendChildElement(element));
}

}  // namespace OXU::Extensibility
