/*
 * Cuts the text with SplitString and reads each piece with ParseInteger, in order.
 */
#include "control/IntegerFields.h"

#include "control/services/ParameterValues.h"
#include "ui/markup/MarkupNameLists.h"

namespace OXU {

void SplitToInts(const DLString& text, const DLString& separator, std::vector<int>& out) {
  out.clear();
  if (text.GetLength() == 0) return;
  std::vector<DLString> fields;
  SplitString(text, separator, true, fields);
  // With "," as separator, "1,,2," gives 1, 0, 2: only the empty last field goes.
  if (fields.back().GetLength() == 0) fields.pop_back();
  for (const DLString& field : fields) out.push_back(ParseInteger(field));
}

}  // namespace OXU
