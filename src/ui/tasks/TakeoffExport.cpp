#include "ui/tasks/TakeoffExport.h"

#include <cerrno>
#include <cstring>

#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/MeasureUnits.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {

TakeoffTotal TakeoffTotalOf(const CMeasureCategoryRecord& category) {
  TakeoffTotal total{category.GetName(), category.GetUnitSettings(), 0};
  switch (category.GetType()) {
    case Measure::kLength: total.total = category.GetTotalLength(); break;
    case Measure::kArea: total.total = category.GetTotalArea(); break;
    case Measure::kCount: total.total = category.CountLiveElements(); break;
    default: break;
  }
  return total;
}

DLString QuotedTakeoffName(const DLString& name) {
  std::u16string quoted = u"\"";
  const char16_t* data = name.GetData();
  const int length = name.GetLength();
  if (length > 0 && (data[0] == u'=' || data[0] == u'+' || data[0] == u'-' || data[0] == u'@')) quoted += u'\'';
  for (int i = 0; i < length; ++i) {
    if (data[i] == u'"') quoted += u'"';
    quoted += data[i];
  }
  quoted += u'"';
  return DLString(quoted.data(), static_cast<int>(quoted.size()));
}

DLString BuildTakeoffExportText(const std::vector<TakeoffTotal>& totals, const MeasurementManager& formatter) {
  DLString text;
  for (const TakeoffTotal& total : totals) {
    DLString value, unit;
    formatter.FormatCategoryValue(&total.units, total.total, value, unit);
    text += QuotedTakeoffName(total.name);
    text += u", ";
    text += value;
    text += u", ";
    text += unit;
    text += u"\r\n";
  }
  return text;
}

bool WriteTakeoffExportFile(const DLString& path, const DLString& text, std::string& reason) {
  const std::string bytes =
      "\xEF\xBB\xBF" + kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
  // The reason is taken at the step that failed, before the writer cleans up after it.
  const auto fail = [&reason](int error) {
    reason = error != 0 ? std::strerror(error) : "it could not be written";
    return false;
  };
  errno = 0;
  kernel::AtomicFileWriter writer(path.GetData());
  if (!writer.IsOpen()) return fail(errno);
  if (!writer.Write(bytes.data(), bytes.size())) return fail(errno);
  errno = 0;
  if (!writer.Commit()) return fail(errno);
  return true;
}

}  // namespace OXU
