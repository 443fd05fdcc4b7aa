// Which class each creation tool id is made of.
#include "markup/model/RedlineElementTypes.h"
#include "view/ZODRedlineAutoBlockoutTool.h"
#include "view/ZODRedlineViewBoxTools.h"
#include "view/ZODRedlineCreateTools.h"
#include "view/ZODRedlinePeekThroughTool.h"
#include "view/ZODRedlinePictureTools.h"
#include "view/ZODRedlinePlusChangemarkTools.h"
#include "view/ZODRedlineShapeTools.h"
#include "view/ZODRedlineSourceTextTools.h"
#include "view/ZODRedlineTextTool.h"

namespace OXU {
namespace {

// An arc has exactly three points: the three clicks.
constexpr int kArcPoints = 3;
// Points a sketch and a sketched polygon need.
constexpr int kSketchPoints = 2;
constexpr int kSketchPolygonPoints = 3;

// Builds a tool from the entry's tool id, cursor and markup type, in that order, with extra
// constructor arguments after them. Each class used here must have a constructor that takes this
// list.
template <class Tool, class... Extra>
std::unique_ptr<ZODRedlineTool> Make(const RedlineToolEntry& entry, Extra... extra) {
  return std::make_unique<Tool>(entry.toolId, entry.cursorId, entry.markupType, extra...);
}

}  // namespace

// The id picks the class alone; cursor and markup type come from the entry. That is why ids such
// as 16 and 50 can share a class and still make different markups. The caller owns the tool.
std::unique_ptr<ZODRedlineTool> MakeCreationTool(const RedlineToolEntry& entry) {
  switch (entry.toolId) {
    // One class serves both sketches; the least number of points tells them apart, 2 here and 3
    // for the polygon.
    case 11: return Make<CRedline_SketchTool>(entry, kSketchPoints);
    case 20: return Make<CRedline_SketchTool>(entry, kSketchPolygonPoints);
    case 12:
    case 17:
    case 26: return Make<CRedlineCreate_PointTool>(entry);
    // The fixed count makes the third click end the arc. The ids above pass no count and take the
    // constructor's default.
    case 15: return Make<CRedlineCreate_PointTool>(entry, kArcPoints);
    case 14: return Make<CRedline_EllipseTool>(entry);
    case 16:
    case 50: return Make<CRedlineCreate_RectTool>(entry);
    case 27: return Make<CRedline_RectCloudTool>(entry);
    case 21: return Make<CRedline_XoutTool>(entry);
    case 31: return Make<CRedline_SquigleRectTool>(entry);
    case 39: return Make<CRedline_RoundedRectTool>(entry);
    case 18:
    case 19:
    case 41: return Make<CRedline_LineTool>(entry);
    case 25: return Make<CRedline_ChangemarkTool>(entry);
    case 13: return Make<CRedline_TextTool>(entry);
    case 22: return Make<CRedline_StrikeoutTextTool>(entry);
    case 23: return Make<CRedline_UnderlineTextTool>(entry);
    case 24: return Make<CRedline_HighlightTextTool>(entry);
    case 53: return Make<CRedline_StrikethroughTextTool>(entry);
    case 33: return Make<CRedlineCreate_BlockoutTool>(entry);
    case 40: return Make<CRedline_PeekThroughTool>(entry);
    case 28: return Make<CRedline_RasterTool>(entry);
    case 38: return Make<CRedline_StampTool>(entry);
    // These wrap an ordinary creation tool in CPlusChangemark, and the extra argument says where
    // the changemark goes relative to the shape.
    case 48: return Make<CPlusChangemark<CRedline_RectCloudTool>>(entry, ChangemarkPlacement::kInsideTopLeft);
    case 51: return Make<CPlusChangemark<CRedlineCreate_RectTool>>(entry, ChangemarkPlacement::kLeftOfTopLeft);
    case 49: return Make<CPlusChangemark<CRedline_HighlightTextTool>>(entry, ChangemarkPlacement::kLeftOfTopLeft);
    case 57:
      return Make<CPlusChangemark<CRedline_StrikethroughTextTool>>(entry, ChangemarkPlacement::kLeftOfTopLeft);
    case 52: return Make<CPlusChangemark<CRedline_LineTool>>(entry, ChangemarkPlacement::kBeyondEnd);
    case 54: return Make<CRedlineCreate_AutoBlockoutTool>(entry);
    case 55: return Make<CRedline_SignatureProptTool>(entry);
    case 56: return Make<CRedline_CheckviewTool>(entry);
    // An id without a creation tool gives null, which the caller has to check for.
    default: return nullptr;
  }
}

}  // namespace OXU
