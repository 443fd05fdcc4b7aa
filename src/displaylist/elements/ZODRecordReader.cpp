/*
 * Turns a stream into elements one record at a time: the header's type code picks the element, the
 * element reads its own body, and the group takes it over. Both the end record and a bad stream
 * stop the loop, but only the bad stream raises a warning.
 */
#include "displaylist/elements/ZODRecordReader.h"

#include <memory>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"

namespace OXU {

namespace {

constexpr int kWarningRecordBounds = 7;
constexpr int kWarningInvalidData = 24;

}  // namespace

void WarnBrokenStream(const CDLIOIn& in) {
  // A file cut short while it was read is no file of broken records: its data were lost.
  const bool lost = in.IsOverBudget() || in.GetFile().CutShort();
  // An unnamed stream gets the bounds warning even when data were lost, as the other message is
  // built around the name.
  if (!lost || in.GetSourceName().GetLength() == 0) {
    GetWarningList().AddWarning(kWarningRecordBounds, DLString(u"Abort! Attempted to read past record bounds."));
    return;
  }
  DLString message;
  message.Format(u"Invalid DL/ZDL file data: %s", in.GetSourceName().GetData());
  GetWarningList().AddWarning(kWarningInvalidData, message);
}

bool ReadRecords(CDLIOIn& in, ZODElementGroup& group, ZODDumpList* dump) {
  bool ended = false;
  while (!ended && !in.IsBad()) {
    const uint16_t type = in.ReadRecordHeader();
    if (in.IsBad()) break;
    std::unique_ptr<ZODElement> element(CreateDLElement(type));
    if (!element) {
      in.SkipUnknown(dump);
      continue;
    }
    element->Read(in, in.GetRecordLength(), nullptr);
    if (dump) {
      element->Dump(*dump);
      in.SkipUnknown(dump, true);
    }
    ended = element->GetTypeCode() == TypeCode::kEnd;
    // An element whose Read turned the stream bad is still appended; the checks that follow then
    // report the failure.
    group.Append(element.release());
  }
  if (in.IsBad()) {
    WarnBrokenStream(in);
    return false;
  }
  return ended;
}

}  // namespace OXU
