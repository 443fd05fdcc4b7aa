/*
 * Reads a query document and turns its terms into a markup filter. TryCreateFilterFromQuery bounds
 * and parses the text, then hands the single expression to ApplyQbeExpression, which sends each
 * term to the type set, to a state condition or, through the property table, to an example
 * property set. The mask collected on the way tells which values of the example count. A term that
 * cannot be answered throws, and only TryCreateFilterFromQuery turns that into false and a reason.
 */
#include "ui/markup/MarkupQuery.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>

#include "foundation/XMLInput.h"
#include "foundation/XMLReadGuard.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineElementProperties.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU {

using namespace Extensibility;
using namespace RedlineMask;
using P = CRedlineElementProperties;

namespace {

constexpr PropType kBool = 1, kString = 2, kGuid = 3, kColor = 4, kFloat = 6, kType = 7;
// Markup entity codes are the markup type ids themselves, from "Undefined" to "Highlight".
constexpr MarkupEntity kLastMarkupEntity = 27;

using StringEqual = QbeRelational<std::u16string, std::equal_to<std::u16string>>;
using BoolEqual = QbeRelational<bool, std::equal_to<bool>>;
using ColorEqual = QbeRelational<QbeColor, std::equal_to<QbeColor>>;
using FloatEqual = QbeRelational<float, std::equal_to<float>>;
using EntityEqual = QbeRelational<QbeEntity, std::equal_to<QbeEntity>>;

// Each row must pair a mask bit with the member that holds the same property, since the filter is
// given the bit and the value separately. The member's type decides which terms a row accepts.
// Names are compared whole, the dot in "Arrow1.Width" included, and a property without a row is
// refused as not found. The array size is written out and has to grow with a new row.
constexpr std::array<MarkupPropertyDecl, 21> kMarkupProperties{{
    {u"LineWidth", kFloat, kLineWidth, &P::LineWidth},
    {u"Color", kColor, kColor, &P::Color},
    {u"FontSize", kFloat, kFontSize, &P::FontSize},
    {u"Italic", kBool, kItalic, &P::Italic},
    {u"Bold", kBool, kBold, &P::Bold},
    {u"FontName", kString, kFontName, &P::FontName},
    {u"Underline", kBool, kUnderline, &P::Underline},
    {u"Hyperlink", kString, kHyperlink, &P::Hyperlink},
    {u"Comment", kString, kComment, &P::Comment},
    {u"SecondaryColor", kColor, kSecondaryColor, &P::SecondaryColor},
    {u"HasArrow1", kBool, kHasArrow1, &P::HasArrow1},
    {u"Arrow1.Width", kFloat, kArrow1Width, &P::Arrow1Width},
    {u"Arrow1.Length", kFloat, kArrow1Length, &P::Arrow1Length},
    {u"HasArrow2", kBool, kHasArrow2, &P::HasArrow2},
    {u"Arrow2.Width", kFloat, kArrow2Width, &P::Arrow2Width},
    {u"Arrow2.Length", kFloat, kArrow2Length, &P::Arrow2Length},
    {u"BlockoutColor", kColor, kBlockoutColor, &P::BlockoutColor},
    {u"BlockoutEdge", kBool, kBlockoutEdge, &P::BlockoutEdge},
    // Queried by the GUID's text: its reference says guid, its value is a text.
    {u"MeasureCategoryGuid", kGuid, kMeasureCategoryGuid, &P::MeasureCategoryGuid},
    {u"InvertMeasurements", kBool, kInvertMeasurements, &P::InvertMeasurements},
    {u"LeaderVisible", kBool, kLeaderVisible, &P::LeaderVisible},
}};

bool SameName(std::u16string_view a, std::u16string_view b) { return IXMLReadGuard::IsName(a, b); }

// Refuses a document past the query bounds before the tree takes its memory.
class QueryReadGuard final : public IXMLReadGuard {
 public:
  // Both bounds are inclusive: depth 8 and the 1024th element are admitted, depth 9 and the 1025th
  // are refused. The count runs for the life of the guard, so each document needs a new one.
  bool AdmitElement(std::u16string_view, int depth) override {
    if (depth > kDeepestQueryElement) return Refuse(u"The query is nested too deeply");
    if (++elements_ > kMostQueryElements) return Refuse(u"The query holds too many terms");
    return true;
  }
  // Empty unless an element was refused, which lets ReadBoundedQuery tell a crossed bound from
  // malformed XML.
  const std::u16string& Reason() const { return reason_; }

 private:
  bool Refuse(const char16_t* reason) {
    reason_ = reason;
    return false;
  }
  int elements_ = 0;
  std::u16string reason_;
};

std::u16string PropertyMessage(const char16_t* before, const std::u16string& name, const char16_t* after) {
  return before + name + after;
}

// A state condition from a "bool-equal-to" term: 1 for true, 2 for false.
int32_t Condition(const BoolEqual& term) {
  return term.GetValue() ? ZODRedlineElementFilter::kStateTrue : ZODRedlineElementFilter::kStateFalse;
}

// Checks a term twice: first its class against the type its reference declares, then its value
// against the type of the table's member. A LineWidth declared as bool and given a bool value
// passes the first check and fails the second, as the member is a float. A further term for the
// same property overwrites the value.
void ApplyProperty(const QbeTerm& term, const MarkupPropertyDecl& decl, PropertyMask& mask, P& example) {
  constexpr const char16_t* kWhere = u"__QbeParseProperty";
  const std::u16string& name = term.GetProperty().GetName();
  bool expectedKind = false;
  // The operator is part of the term's class, so a relation other than equality fails the cast
  // even when its value type fits, and ends in the exception below.
  switch (term.GetProperty().GetType()) {
    case kBool: expectedKind = dynamic_cast<const BoolEqual*>(&term) != nullptr; break;
    case kString:
    case kGuid: expectedKind = dynamic_cast<const StringEqual*>(&term) != nullptr; break;
    case kColor: expectedKind = dynamic_cast<const ColorEqual*>(&term) != nullptr; break;
    case kFloat: expectedKind = dynamic_cast<const FloatEqual*>(&term) != nullptr; break;
    default:
      throw System::TypeException(kWhere, u"Property type '" + PropTypeToString(term.GetProperty().GetType()) +
                                              u"' not supported");
  }
  if (!expectedKind)
    throw System::NotSupportedException(
        kWhere, PropertyMessage(u"Type mismatch or unsupported operator in expression, property='", name,
                                u"'; only equality is currently supported"));
  // The bit is set ahead of the second check, which does no harm: the mask is a local of
  // ApplyQbeExpression and is lost when a mismatch throws.
  mask |= decl.mask;
  const auto mismatch = [&] {
    return System::TypeException(kWhere, PropertyMessage(u"Type mismatch in property adaptor, property='", name, u"'"));
  };
  if (const auto* b = dynamic_cast<const BoolEqual*>(&term)) {
    auto field = std::get_if<bool P::*>(&decl.field);
    if (field == nullptr) throw mismatch();
    example.**field = b->GetValue();
  } else if (const auto* s = dynamic_cast<const StringEqual*>(&term)) {
    auto field = std::get_if<DLString P::*>(&decl.field);
    if (field == nullptr) throw mismatch();
    example.**field = DLString(s->GetValue().c_str());
  } else if (const auto* c = dynamic_cast<const ColorEqual*>(&term)) {
    auto field = std::get_if<DLColor P::*>(&decl.field);
    if (field == nullptr) throw mismatch();
    // The colour is unpacked from 0xAARRGGBB and its alpha is dropped: 0xFF102030 gives red 0x10,
    // green 0x20 and blue 0x30.
    const ARGB argb = c->GetValue().value;
    example.**field = DLColor(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                              static_cast<uint8_t>(argb));
  } else if (const auto* f = dynamic_cast<const FloatEqual*>(&term)) {
    auto field = std::get_if<float P::*>(&decl.field);
    if (field == nullptr) throw mismatch();
    example.**field = f->GetValue();
  }
}

// The special names are tried before the table and only with their own reference type. "IsDeleted"
// declared as a string therefore goes on to the table, which has no such row, and is refused as
// not found.
void ApplyTerm(const QbeTerm& term, ZODRedlineElementFilter& filter, PropertyMask& mask, P& example) {
  constexpr const char16_t* kWhere = u"__QbeParseTerm";
  const PropertyRef& property = term.GetProperty();
  const std::u16string& name = property.GetName();
  if (property.GetType() == kType && SameName(name, u"Type")) {
    const auto* type = dynamic_cast<const EntityEqual*>(&term);
    if (type == nullptr) throw System::NotSupportedException(kWhere, u"Only type equivalence is supported");
    const MarkupEntity entity = type->GetValue().value;
    // Both ends are valid, so 0 and 27 pass while -1 and 28 throw.
    if (entity < 0 || entity > kLastMarkupEntity)
      throw System::ArgumentRangeException(
          kWhere, PropertyMessage(u"Markup entity type '", MarkupEntityToString(entity), u"' not found"));
    // Type terms add up: two terms with different types leave both in the set.
    filter.ElementTypes.insert(entity);
    return;
  }
  if (property.GetType() == kBool) {
    const auto* flag = dynamic_cast<const BoolEqual*>(&term);
    int32_t* condition = SameName(name, u"IsSelectable") ? &filter.SelectableCondition
                         : SameName(name, u"IsDeleted")  ? &filter.DeletedCondition
                         : SameName(name, u"IsVisible")  ? &filter.VisibleCondition
                                                         : nullptr;
    if (condition != nullptr) {
      if (flag != nullptr) *condition = Condition(*flag);
      return;
    }
  }
  const MarkupPropertyDecl* decl = FindMarkupPropertyDecl(name);
  if (decl == nullptr) throw System::ArgumentRangeException(kWhere, PropertyMessage(u"Property '", name, u"' not found"));
  ApplyProperty(term, *decl, mask, example);
}

// The query's tree within the bounds; throws with the reason otherwise.
void ReadBoundedQuery(const DLString& text, CXMLTree& tree) {
  constexpr const char16_t* kWhere = u"__QbeQueryCreateFilter";
  // The length is tested before any parsing, so an overlong text costs no tree; exactly 1048576
  // units are still accepted.
  if (text.GetLength() > kLargestQueryText) throw System::ArgumentRangeException(kWhere, u"The query is too long");
  CXMLInString input(text);
  QueryReadGuard guard;
  if (!tree.Read(input, &guard, XMLReading::kWellFormed))
    throw System::XmlException(kWhere, guard.Reason().empty() ? u"The query is no XML document" : guard.Reason());
}

}  // namespace

// Searches the table from its start. The pointer refers to the constant table, so it stays valid
// and the caller does not own it.
const MarkupPropertyDecl* FindMarkupPropertyDecl(std::u16string_view name) {
  for (const MarkupPropertyDecl& decl : kMarkupProperties)
    if (SameName(name, decl.name)) return &decl;
  return nullptr;
}

// The mask is written only after the last term has been applied, and it replaces the one the
// filter had. Null terms are skipped, and an expression without terms gives a mask of 0. Members
// of the example that no term names keep the values they came with.
void ApplyQbeExpression(ZODRedlineElementFilter& filter, const QbeExpression& expression, P& example) {
  PropertyMask mask = 0;
  for (const auto& [name, term] : expression.terms)
    if (term) ApplyTerm(*term, filter, mask, example);
  filter.PropertyConditionMask = mask;
}

bool TryCreateFilterFromQuery(const DLString& query, ZODRedlineElementFilter& filter, DLString* reason) {
  static std::once_flag registered;
  // Registration comes before the query is created and runs once per process, even when two
  // threads make the first call together.
  std::call_once(registered, RegisterQbeRelations);
  try {
    CXMLTree tree;
    ReadBoundedQuery(query, tree);
    const std::shared_ptr<QbeQuery> parsed = QbeQuery::Create(&tree);
    if (parsed->expressions.size() > 1)
      throw System::NotSupportedException(u"__QbeQueryCreateFilter", u"Compound queries are not supported");
    // Set before the terms are applied, so a state the query does not mention puts no condition on
    // the markups.
    filter.SelectableCondition = filter.DeletedCondition = filter.VisibleCondition = ZODRedlineElementFilter::kAnyState;
    P example;
    if (!parsed->expressions.empty() && parsed->expressions.front())
      ApplyQbeExpression(filter, *parsed->expressions.front(), example);
    // Copied after the terms have filled the example; an earlier copy would hold only default
    // values.
    filter.PropertyValues = example;
    return true;
  } catch (const System::BaseException& failure) {
    if (reason != nullptr) *reason = DLString(failure.Message().c_str());
  } catch (const std::exception& failure) {
    if (reason != nullptr) *reason = DLString(failure.what());
  }
  return false;
}

}  // namespace OXU
