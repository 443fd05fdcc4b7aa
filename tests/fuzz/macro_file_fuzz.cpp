// Search macro files: any bytes read as a macro file into a table, whose macros then expand a
// text of each kind (patterns and regular expressions, with references and conditional
// invocations of the first macros) within the expansion's bounds.
#include <string>

#include "FuzzInput.h"
#include "markup/tools/MacroTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  OXU::MacroTable table;
  table.LoadMacroFile(OXU::DLString(input.Name()));
  // Each expansion walks every macro: a few texts are enough to reach them all.
  const auto& records = table.GetRecords();
  for (size_t i = 0; i < records.size() && i < 4; ++i) {
    for (bool regex : {false, true}) {
      std::u16string text = records[i].patternReference + u" " + records[i].expressionReference + u" [:(" +
                            records[i].name + u")] " + records[i].name;
      table.Expand(text, regex);
    }
  }
  return 0;
}
