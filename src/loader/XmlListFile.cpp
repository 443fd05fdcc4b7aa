/*
 * Lends the tree a buffered reader for one call and returns its verdict.
 */
#include "loader/XmlListFile.h"

#include "foundation/FileIO.h"

namespace OXU {

bool ReadXmlListFile(CXMLTree& tree, const DLString& path) {
  System::FileIOBuffered io;
  return tree.ReadFile(path.GetData(), CXMLFileAccess{&io, false, false});
}

}  // namespace OXU
