// One document of a print output: its name, its page list file with the metafile and the
// rotation of each page, its link list, its bookmark list, its error code and the names of its
// pages.
#pragma once

#include <map>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/PathList.h"

namespace OXU {

// The rotation of a page whose orientation is not known.
constexpr float kUnknownRotation = -1.0f;

class CFennickDocument {
 public:
  virtual ~CFennickDocument() = default;

  DLString name;
  DLString groupFile;
  DLString linkListFile;
  DLString bookmarkListFile;  // the source's outline, when the print component wrote one
  int errorCode = 0;
  bool isXps = false;
  PathList pageFiles;
  std::vector<float> pageRotations;
  std::map<int, DLString> pageNames;
};

// Reads the page list file into the document's page files and rotations; false when it cannot
// be read, announces no pages, or lists none. The announced total is refused when it is beyond
// any real document, and a line longer than a page list line can be ends the reading.
bool ParseGroupFile(CFennickDocument& document);

// The rotation an orientation text gives.
float RotationOf(const DLString& orientation);

}  // namespace OXU
