// Where a configuration file of the loaders ("loader-config.xml", a parameter file) is read
// from: a copy in the host's configuration folder, made from the shipped file when missing;
// else the shipped folder, the loader folder or the host module's folder, in that order.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CXMLTree;
class IGeneratorReport_Callback;

// True when the file exists in the folder found (with a trailing separator). Writable tells
// whether the file may be written back. With reportProblems, a missing configuration folder and
// a copy that failed are reported (message 102).
bool LocateConfigurationFile(const DLString& name, IGeneratorReport_Callback* callback, bool reportProblems,
                             DLString& folder, bool& writable);

// Reads a configuration file (any encoding the XML reader knows); false when it cannot be read.
bool ReadConfigurationXml(CXMLTree& tree, const DLString& path);

}  // namespace OXU
