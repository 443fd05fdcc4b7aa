/*
 * Turns XML elements into typed query terms and holds the text form of each value type.
 * RegisterQbeRelations fills a process-wide map from element name to factory; Fabricate looks an
 * element up there, makes an empty term and has it read itself, which ends in the Read of its
 * value type. The map and the cache of relation words are each guarded by a mutex.
 */
#include "ui/customisation/extensibility/QbeTerms.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "foundation/Exceptions.h"
#include "platform/crt16/crt16.h"
#include "ui/customisation/extensibility/ShortTypeName.h"

namespace OXU::Extensibility {

namespace {

struct Registry {
  std::mutex lock;
  std::map<std::u16string, QbeTerm::Factory> factories;
};

Registry& Relations() {
  // Made on first use, so registration also works from the static initialisers of other files.
  static Registry registry;
  return registry;
}

const char16_t* RequiredValue(const CXMLElement* element) {
  return RequiredAttributeText(u"OXU::Extensibility::QbeValue::XmlRead", element, u"value");
}

template <typename T, typename Relation>
void RegisterRelation() {
  using Term = QbeRelational<T, Relation>;
  QbeTerm::Register(Term::ElementName(), [] { return std::make_shared<Term>(); });
}

}  // namespace

void QbeTerm::Register(const std::u16string& elementName, Factory factory) {
  Registry& registry = Relations();
  std::lock_guard<std::mutex> hold(registry.lock);
  registry.factories.emplace(elementName, std::move(factory));
}

std::shared_ptr<QbeTerm> QbeTerm::Fabricate(const CXMLElement* element) {
  if (!element)
    throw System::ArgumentNullException(u"OXU::Extensibility::QbeTerm::Fabricate",
                                        u"Element is null");
  Factory factory;
  {
    Registry& registry = Relations();
    std::lock_guard<std::mutex> hold(registry.lock);
    const auto found = registry.factories.find(element->GetName().GetData());
    if (found == registry.factories.end()) return nullptr;
    // The factory is copied out and run after the lock is released, so that a factory or a term's
    // XmlRead can itself call Register or Fabricate. A std::mutex is not recursive, and such a
    // call under the lock would block.
    factory = found->second;
  }
  std::shared_ptr<QbeTerm> term = factory();
  term->XmlRead(element);
  return term;
}

std::u16string QbeValueTypeName(const std::type_info& type) {
  static std::mutex lock;
  static std::map<std::string, std::u16string> names;
  std::lock_guard<std::mutex> hold(lock);
  // Only the first call for a type works the word out: std::less_equal<float> has the short name
  // "less_equal", which is stored as "less-equal".
  auto [at, added] = names.try_emplace(type.name());
  if (added) {
    at->second = System::GetShortTypeName(type);
    for (char16_t& c : at->second)
      if (c == u'_') c = u'-';
  }
  return at->second;
}

void RegisterQbeRelations() {
  // A repeated call changes nothing, since the map keeps the first factory of a name. The element
  // name joins kWord and the relation word: float with std::less gives "float-less".
  RegisterRelation<std::u16string, std::equal_to<std::u16string>>();
  RegisterRelation<std::u16string, std::less_equal<std::u16string>>();
  RegisterRelation<std::u16string, std::greater_equal<std::u16string>>();
  RegisterRelation<bool, std::equal_to<bool>>();
  RegisterRelation<QbeGuid, std::equal_to<QbeGuid>>();
  RegisterRelation<QbeColor, std::equal_to<QbeColor>>();
  RegisterRelation<float, std::equal_to<float>>();
  RegisterRelation<float, std::less<float>>();
  RegisterRelation<QbeEntity, std::equal_to<QbeEntity>>();
}

std::u16string QbeValue<std::u16string>::Read(const CXMLElement* element) {
  // Called for its check alone: the next line uses the attribute without a null test.
  RequiredValue(element);
  return element->FindAttribute(u"value")->GetWrittenValue().GetData();
}

void QbeValue<std::u16string>::Write(CXMLElement* element, const std::u16string& value) {
  element->SetAttribute(u"value", value.c_str());
}

bool QbeValue<bool>::Read(const CXMLElement* element) {
  const char16_t* text = FindAttributeText(element, u"value");
  // The value is not required here: a missing attribute, or text other than "true" in any letter
  // case, reads as false.
  return text && _wcsicmp(text, u"true") == 0;
}

void QbeValue<bool>::Write(CXMLElement* element, bool value) {
  element->SetAttribute(u"value", TextFromBool(value));
}

QbeGuid QbeValue<QbeGuid>::Read(const CXMLElement* element) {
  const char16_t* text = RequiredValue(element);
  QbeGuid guid;
  try {
    System::Guid::StringToGuid(text, guid.value);
  } catch (const System::base_exception& error) {
    // The readers' callers catch this family only.
    throw System::ArgumentRangeException(u"OXU::System::Guid::StringToGuid", error.message());
  }
  return guid;
}

void QbeValue<QbeGuid>::Write(CXMLElement* element, const QbeGuid& value) {
  element->SetAttribute(u"value", System::Guid(value.value).ToString().c_str());
}

QbeColor QbeValue<QbeColor>::Read(const CXMLElement* element) {
  return QbeColor{ColorDecl::Read(element, u"value")};
}

void QbeValue<QbeColor>::Write(CXMLElement* element, const QbeColor& value) {
  ColorDecl(value.value).Write(element, u"value");
}

float QbeValue<float>::Read(const CXMLElement* element) {
  // Conversion stops at the first character that is no part of a number, so "1.5mm" reads as 1.5
  // and text without a number as 0.
  return static_cast<float>(wcstod(RequiredValue(element), nullptr));
}

void QbeValue<float>::Write(CXMLElement* element, float value) {
  char text[64];
  // Five decimals are kept. The buffer holds the longest finite float: sign, 39 digits, point,
  // five decimals and the terminator take 47 bytes.
  std::snprintf(text, sizeof text, "%.5f", static_cast<double>(value));
  element->SetAttribute(u"value", DLString(text).GetData());
}

QbeEntity QbeValue<QbeEntity>::Read(const CXMLElement* element) {
  // An entity name that is not in the table gives 0, "Undefined", and raises nothing.
  return QbeEntity{MarkupEntityFromString(RequiredValue(element))};
}

void QbeValue<QbeEntity>::Write(CXMLElement* element, const QbeEntity& value) {
  element->SetAttribute(u"value", MarkupEntityToString(value.value).c_str());
}

}  // namespace OXU::Extensibility
