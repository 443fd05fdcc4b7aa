// The security settings of a container to be sealed: any bytes are read as XML and the
// settings below its root are taken into a security record.
#include "FuzzInput.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "export/XDL2CSFManager.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  OXU::System::FileIOBuffered io;
  OXU::CXMLTree tree;
  if (!tree.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false})) return 0;
  OXU::CXDL2CSFManager manager;
  OXU::CSCFDataSecurity record;
  manager.ReadSecuritySettings(tree, record, nullptr);
  return 0;
}
