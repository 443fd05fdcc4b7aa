// What the measure and takeoff tool bars and the measure results bar ask of the control that owns
// them, without knowing the control: what is open, the host's choice of left bar, the mouse tool,
// the current takeoff category, the controller's live measurement and the default markup
// properties that new takeoff measurements take.
#pragma once

#include <cstdint>

namespace OXU {

class CMeasureCategoryRecord;
class MeasurementManager;

// The controller's live measurement in drawing inches (square inches for the area); the angle in
// degrees.
struct MeasuredValues {
  double length = 0, angle = 0, x = 0, y = 0, width = 0, height = 0, total = 0, area = 0;
  int count = 0;
};

// A takeoff measurement selected alone: the takeoff tool of its kind, its category and the factor
// its values are shown at (its own scale over its page's unit scale).
struct SelectedTakeoff {
  int tool = 0;
  const CMeasureCategoryRecord* category = nullptr;
  double factor = 1.0;
};

class IMeasureBarsOwner {
 public:
  virtual ~IMeasureBarsOwner() = default;

  virtual bool IsDocumentLoaded() const = 0;
  virtual bool IsMarkupEditLoaded() const = 0;
  // The bar the host chose for the left column: 2 the measure bar, 3 the takeoff bar.
  virtual int GetToolBarType() const = 0;
  virtual int GetMouseTool() const = 0;
  // A refused tool leaves the current one.
  virtual void SetMouseTool(int tool) = 0;
  virtual bool CanUseMouseTool(int tool) = 0;

  // The markup manager's current takeoff category; null without manager or current category.
  virtual const CMeasureCategoryRecord* GetCurrentTakeoffCategory() const = 0;
  virtual const MeasurementManager* GetMeasurementManager() const = 0;
  // False unless one measurement of a takeoff category is selected.
  virtual bool GetSelectedTakeoff(SelectedTakeoff& selected) const = 0;

  // False without a document's controller: then the values stay as they are.
  virtual bool GetMeasuredValues(MeasuredValues& values) const = 0;
  virtual void RemoveLastCountPoint() = 0;
  virtual void RemoveAllCountPoints() = 0;
  // The view snaps the measuring tools to the drawing when asked.
  virtual bool OffersSnapping() const = 0;
  virtual void SetSnapping(bool on) = 0;

  // The default markup properties: their property mask, and the two takeoff settings that new
  // measurements take (subtractive areas, leader shown).
  virtual uint32_t GetDefaultPropertyMask() const = 0;
  virtual bool GetDefaultTakeoffFlag(uint32_t propertyBit) const = 0;
  virtual void SetDefaultTakeoffFlag(uint32_t propertyBit, bool on) = 0;
};

}  // namespace OXU
