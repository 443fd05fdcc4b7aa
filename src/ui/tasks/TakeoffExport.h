// The takeoff export: one line per category with its name, its total quantity and the unit the
// total is shown in, for the clipboard or a comma-separated file that a spreadsheet opens.
// Names are quoted as such a file needs, and a name that a spreadsheet would run as a formula is
// kept as text.
#pragma once

#include <string>
#include <vector>

#include "foundation/DLString.h"
#include "markup/model/CMeasureCategory.h"

namespace OXU {

class CMeasureCategoryRecord;
class MeasurementManager;

struct TakeoffTotal {
  DLString name;
  MeasureUnitSettings units;
  // Inches for a length, square inches for an area, the number of measurements for a count.
  double total = 0;
};

// The category's name, settings and the total of its live measurements.
TakeoffTotal TakeoffTotalOf(const CMeasureCategoryRecord& category);

// The name between double quotes, a double quote inside it doubled, and an apostrophe before a
// name that starts with "=", "+", "-" or "@".
DLString QuotedTakeoffName(const DLString& name);

// For each total: the quoted name, ", ", the value text, ", ", the unit text, and CR LF; the
// texts as the formatter writes them in each category's own settings.
DLString BuildTakeoffExportText(const std::vector<TakeoffTotal>& totals, const MeasurementManager& formatter);

// The text as UTF-8 after the byte order mark EF BB BF, nothing else, replacing the file only
// once all of it is written. False when the file could not be written, with the system's
// reason; an existing file is then unchanged and nothing half-written is left.
bool WriteTakeoffExportFile(const DLString& path, const DLString& text, std::string& reason);

}  // namespace OXU
