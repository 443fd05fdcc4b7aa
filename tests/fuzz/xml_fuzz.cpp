// XML in any encoding: any bytes are read as an XML file into a tree, tolerantly and as a
// well-formed document, and what was read is written back.
#include "FuzzInput.h"
#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"xml");
  const FuzzFile output(nullptr, 0, u"xml");
  OXU::System::FileIOBuffered io;
  OXU::CXMLTree tree;
  if (tree.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false}))
    tree.WriteFile(output.Name(), OXU::CXMLFileAccess{&io, true, true});
  OXU::CXMLTree wellFormed;
  if (wellFormed.ReadFile(input.Name(), OXU::CXMLFileAccess{&io, false, false, nullptr, OXU::XMLReading::kWellFormed}))
    wellFormed.WriteFile(output.Name(), OXU::CXMLFileAccess{&io, true, true});
  return 0;
}
