#include "view/ZODRedlineTools.h"

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "view/ZODController.h"
#include "view/ZODRedlineCreateTools.h"
#include "view/ZODRedlineEditTool.h"

namespace OXU {

ZODRedlineTool::ZODRedlineTool(int toolId, int cursorId, int32_t markupType)
    : ZODSourceDocSelectTextTool(toolId, cursorId), markupType_(markupType) {}

int ZODRedlineTool::GetPropertyMask() const {
  return markupType_ != 0 ? static_cast<int>(CRedlineElement::PropertyMaskForType(markupType_)) : 0;
}

const std::vector<RedlineToolEntry>& RedlineToolTable() {
  static const std::vector<RedlineToolEntry> table = {
      {10, 11, 0},                          // select, move, resize, rotate, edit points
      {11, 12, kRedlineNonEditPolyline},    // sketch
      {12, 13, kRedlinePolygon},            // polygon
      {17, 17, kRedlinePolyline},           // polyline
      {13, 22, kRedlineText},               // text
      {14, 14, kRedlineEllipse},            // ellipse
      {15, 15, kRedlineArc},                // arc
      {16, 16, kRedlineNonEditPolygon},     // rectangle
      {39, 44, kRedlineNonEditPolygon},     // rounded rectangle
      {18, 18, kRedlineLine},               // line
      {19, 19, kRedlineArrowLine},          // arrow
      {41, 46, kRedlineByzantineArrowLine}, // Byzantine arrow
      {20, 20, kRedlineNonEditPolygon},     // sketched polygon
      {21, 21, kRedlineGeometryGroup},      // cross-out
      {31, 39, kRedlineNonEditSquigle},     // squiggle rectangle
      {22, 23, kRedlineGeometryGroup},      // strike out text
      {53, 58, kRedlineGeometryGroup},      // strike through text
      {23, 24, kRedlineGeometryGroup},      // underline text
      {24, 25, kRedlineGeometryGroup},      // highlight text
      {25, 26, kRedlineChangemark},         // changemark
      {26, 27, kRedlineCloud},              // polygon cloud
      {27, 28, kRedlineCloud},              // rectangle cloud
      {28, 37, kRedlineRaster},             // raster image
      {33, 40, kRedlineBlockout},           // blockout
      {38, 43, kRedlineStamp},              // stamp
      {40, 45, 0},                          // peek through
      {42, 47, kRedlineMeasureLine},        // measure line
      {43, 48, kRedlineMeasurePolyline},    // measure polyline
      {44, 49, kRedlineMeasurePolygon},     // measure polygon
      {45, 50, kRedlineMeasureRectangle},   // measure rectangle
      {46, 51, kRedlineMeasureCircle},      // measure circle
      {47, 52, kRedlineMeasureCount},       // measure count
      {48, 53, kRedlineCloud},              // rectangle cloud with changemark
      {50, 55, kRedlineHighlight},          // highlight
      {51, 56, kRedlineHighlight},          // highlight with changemark
      {49, 54, kRedlineGeometryGroup},      // highlight text with changemark
      {52, 57, kRedlineByzantineArrowLine}, // Byzantine arrow with changemark
      {54, 59, 0},                          // automatic blockout
      {55, 60, kRedlineSignature},          // signature prompt
      {56, 61, kRedlineCheckview},          // checkview
      {57, 62, kRedlineGeometryGroup},      // strike through text with changemark
  };
  return table;
}

std::vector<std::unique_ptr<ZODRedlineTool>> MakeRedlineTools(ZODController* controller) {
  std::vector<std::unique_ptr<ZODRedlineTool>> tools;
  for (const RedlineToolEntry& entry : RedlineToolTable()) {
    // The measurement tools are measuring tools, not text-selecting ones: the controller makes
    // them apart.
    if (entry.markupType >= kRedlineMeasureLine && entry.markupType <= kRedlineMeasureCount) continue;
    const bool edits = entry.toolId == 10;
    std::unique_ptr<ZODRedlineTool> tool = MakeCreationTool(entry);
    if (tool == nullptr && edits) {
      tool = std::make_unique<ZODRedlineEditTool>(entry.toolId, entry.cursorId, entry.markupType);
    } else if (tool == nullptr) {
      tool = std::make_unique<ZODRedlineTool>(entry.toolId, entry.cursorId, entry.markupType);
    }
    tool->SetController(controller);
    tools.push_back(std::move(tool));
  }
  return tools;
}

}  // namespace OXU
