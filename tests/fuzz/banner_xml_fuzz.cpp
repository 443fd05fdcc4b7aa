// Banner XML: any bytes are read as XML and the banner set of its root element, with the
// watermark image a document may carry, which is then written back.
#include "FuzzInput.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"
#include "render/ZODBannerSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  OXU::System::FileIOBuffered io;
  OXU::CXMLTree tree;
  if (!tree.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false})) return 0;
  OXU::ZODBannerSet banners;
  if (banners.ReadXml(tree, true, true)) {
    OXU::CXMLElement written;
    banners.WriteXml(written);
  }
  return 0;
}
