// Query by example over markups: a query document ("qbe-query" holding at most one "qbe-exp"
// of terms) turned into a markup filter. The queryable markup properties each name the one
// property of the markup's property set and its mask bit; "Type" fills the filter's type set
// and "IsSelectable", "IsDeleted" and "IsVisible" its state conditions.
#pragma once

#include <cstdint>
#include <string_view>
#include <variant>

#include "foundation/DLString.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "ui/customisation/extensibility/QbeQuery.h"

namespace OXU {

// One queryable property: its name, the value type of its reference, its mask bit, and the
// member of the property set that a term sets.
struct MarkupPropertyDecl {
  using Field = std::variant<bool CRedlineElementProperties::*, float CRedlineElementProperties::*,
                             DLString CRedlineElementProperties::*, DLColor CRedlineElementProperties::*>;
  const char16_t* name;
  Extensibility::PropType type;
  PropertyMask mask;
  Field field;
};

// The property of that name, found without regard to case; null for any other name.
const MarkupPropertyDecl* FindMarkupPropertyDecl(std::u16string_view name);

// A query text from outside is read only up to these bounds: its length in UTF-16 units, the
// depth of its elements and their number.
inline constexpr int kLargestQueryText = 1 << 20;
inline constexpr int kDeepestQueryElement = 8;
inline constexpr int kMostQueryElements = 1024;

// Builds the filter from the query: true when the query was read and applied. False for any
// text that is no query within the bounds or that asks what markups cannot be asked, with the
// reason in `reason` when given; the filter is then partly filled and to be discarded.
bool TryCreateFilterFromQuery(const DLString& query, ZODRedlineElementFilter& filter, DLString* reason = nullptr);

// The terms of one expression: the filter's type set and state conditions, and its property
// mask with the values written into `example`. Throws the customisation exceptions for a term
// markups cannot answer.
void ApplyQbeExpression(ZODRedlineElementFilter& filter, const Extensibility::QbeExpression& expression,
                        CRedlineElementProperties& example);

}  // namespace OXU
