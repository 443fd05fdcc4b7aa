// Reads one of the print output's XML lists (document list, link list) from a file.
#pragma once

#include "foundation/DLString.h"
#include "foundation/XMLTree.h"

namespace OXU {

bool ReadXmlListFile(CXMLTree& tree, const DLString& path);

}  // namespace OXU
