// The PDF engine for the time of one export on the calling thread: the engine is started and
// stopped with it, and an engine assertion on this thread unwinds as a std::runtime_error to the
// exporter instead of ending the process. Assertions on other threads keep the hook they had.
#pragma once

namespace OXU {

class PdfExportEngineScope {
 public:
  PdfExportEngineScope();
  ~PdfExportEngineScope();
  PdfExportEngineScope(const PdfExportEngineScope&) = delete;
  PdfExportEngineScope& operator=(const PdfExportEngineScope&) = delete;
};

}  // namespace OXU
