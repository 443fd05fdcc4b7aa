// Takeoff templates: any bytes read as a template file, whose categories are then written back.
#include "FuzzInput.h"
#include "foundation/XMLTree.h"
#include "markup/tools/CTakeoffCategorySet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  OXU::CTakeoffCategorySet set;
  if (set.ReadFile(OXU::DLString(input.Name()))) {
    OXU::CXMLTree tree;
    set.WriteXml(tree, false);
  }
  return 0;
}
