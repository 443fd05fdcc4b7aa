// Blocks of the private markup clipboard format as another program may leave them: any bytes,
// read as UTF-16 text, are put on the clipboard under the format's name and pasted by a markup
// host onto a page of its active markup document; what came is written back as a block.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/MarkupClipboard.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"txt");  // clears the run's warnings when it ends
  std::u16string text(size / 2, u'\0');
  if (!text.empty()) std::memcpy(text.data(), data, text.size() * sizeof(char16_t));
  OXU::DLString(text.c_str()).CopyToClipboard(OXU::kMarkupClipboardFormat);
  OXU::ZODRedlineMarkupHost host(nullptr);
  OXU::ZODRedlineDocument document;
  document.SetAuthorName(u"fuzz");
  document.SetPageCount(1);
  host.AttachEditDocument(&document);
  OXU::DLPoint point;
  std::vector<GUID> pasted;
  host.PasteMarkups(0, point, pasted);
  std::vector<OXU::CRedlineElement*> markups;
  for (const GUID& guid : pasted) {
    if (OXU::CRedlineElement* markup = document.FindElementByGuid(guid)) markups.push_back(markup);
  }
  OXU::WriteMarkupClip(markups);
  host.DetachRedlineDocument(&document);
  return 0;
}
