// Privacy list files: any bytes decoded by their mark and read into each of the three lists; a
// list that loads writes every entry as a line that splits back into the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ui/tasks/EncodedTextFile.h"
#include "ui/tasks/RedactionListFile.h"

namespace {

bool SameFields(const std::vector<OXU::DLString>& a, const std::vector<OXU::DLString>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].GetLength() != b[i].GetLength() || (a[i].GetLength() > 0 && a[i].Compare(b[i].GetData()) != 0))
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const OXU::DLString text = OXU::DecodeMarkedText(data, size);
  OXU::RedactionListNameManager names;
  OXU::RedactionListEmailManager emails;
  OXU::RedactionListUSPhoneManager phones;
  for (OXU::IRedactionListItemManager* list : {static_cast<OXU::IRedactionListItemManager*>(&names),
                                               static_cast<OXU::IRedactionListItemManager*>(&emails),
                                               static_cast<OXU::IRedactionListItemManager*>(&phones)}) {
    if (OXU::ReadRedactionListText(text, *list) != OXU::ListFileResult::kLoaded) {
      if (list->GetCount() != 0) std::abort();  // a refused text leaves the list as it was
      continue;
    }
    std::vector<OXU::DLString> fields, again;
    for (int i = 0; i < list->GetCount(); ++i) {
      list->GetItem(i)->GetFields(fields);
      if (!OXU::SplitRedactionListLine(OXU::JoinRedactionListFields(fields), again) || !SameFields(fields, again))
        std::abort();
    }
  }
  return 0;
}
