// The page's text gathered into lines: runs that continue one another on one baseline join one
// line, each run with the transform it was found under (inside block definitions) and its
// extents. The page orders and reads the lines; text elements only add themselves.
#pragma once

#include <vector>

#include "geometry/DLMatrix.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODElement;

struct ZODPageTextRun {
  ZODElement* element = nullptr;  // not owned
  bool hasMatrix = false;
  DLMatrix matrix;  // the transform the run was found under, when there was one
  DLRect extents;
};

struct ZODPageTextLine {
  float orientation = 0.0f;  // of the line's first run, radians
  std::vector<ZODPageTextRun> runs;
};

class ZODPageTextLines {
 public:
  explicit ZODPageTextLines(bool joinRuns = true) : joinRuns_(joinRuns) {}

  // Whether a run may continue the line before it.
  bool JoinsRuns() const { return joinRuns_; }
  std::vector<ZODPageTextLine>& GetLines() { return lines_; }
  const std::vector<ZODPageTextLine>& GetLines() const { return lines_; }

 private:
  bool joinRuns_;
  std::vector<ZODPageTextLine> lines_;
};

}  // namespace OXU
