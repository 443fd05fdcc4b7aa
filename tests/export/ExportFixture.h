// A document to export, built in memory: pages of a given size in inches (100 units to the inch)
// whose content a test draws, one markup layer over it read from markup XML, the application
// with its texts and a host callback that records the export's progress and can cancel it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "export/DocumentExportController.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"

namespace exporttest {

// A secure document as a container that opened makes it.
class TestDocument : public OXU::ZODRedlineableDocument {
 public:
  using OXU::ZODDocument::SetSecurity;
};

class ExportHost : public OXU::CDLUIDoNothingCallback {
 public:
  // False for the output page of that index: the export is cancelled there.
  bool BeginOutputPage(int index, int, int, int, int) override {
    ++progressCalls;
    return index != cancelAt;
  }
  void EndOutput(int, int, int) override { ++finishedCalls; }

  int cancelAt = -1;
  int progressCalls = 0;
  int finishedCalls = 0;
};

// A blockout over a rectangle of a page (page units), with its reason.
struct Blockout {
  int page = 0;
  float left = 0, bottom = 0, right = 0, top = 0;
  std::string reason;
  std::string colour = "0|0|0";
};

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a page of width x height inches; `draw` adds its content after the header.
  void AddPage(float widthInches, float heightInches,
               const std::function<void(OXU::PageRecordWriter&)>& draw = {});
  // A page of lines of black Liberation Sans, 0.3 inches high, one line per text from the top.
  void AddTextPage(float widthInches, float heightInches, const std::vector<std::u16string>& lines);
  // Reads the blockouts (and one changemark per note, on page 0) into the markup layer.
  void ReadMarkups(const std::vector<Blockout>& blockouts, const std::vector<std::string>& notes = {});
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  OXU::DLString WidePath(const std::string& name) const;

  std::string folder;
  ExportHost host;
  OXU::CRedlineableDisplayListApp app;
  TestDocument document;
  OXU::ZODRedlineMarkupHost markups{&document};
  OXU::ZODRedlineDocument layer;
  OXU::DocumentExportController controller{&document, &markups, &app, nullptr};
};

// What a command prints on its standard output (its errors are dropped).
std::string CommandOutput(const std::string& command);
bool HasTool(const char* name);
// tiffinfo -D of the file.
std::string TiffInfo(const std::string& path);
// The values a tiffinfo line names, one per directory ("Bits/Sample", "Image Width"...).
std::vector<std::string> TiffField(const std::string& info, const std::string& field);
// The words tesseract reads on every page of the file, lower-cased.
std::string OcrText(const std::string& tiff);

}  // namespace exporttest
