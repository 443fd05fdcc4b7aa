// The control's owner of measured quantities: on top of the measurement options it keeps a
// record of options and scale per page, the conversion between the nine units, and the texts
// of lengths, areas and counts. It is an invisible container of the control. The live manager
// registers its options with the persisted settings; a short-lived one (the takeoff export
// formatting its values) leaves the live registration alone.
#pragma once

#include <cstdint>
#include <vector>

#include "markup/model/CMeasureCategory.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/tasks/MeasurementOptions.h"

namespace OXU {

class IMeasurementHost;

// The options and scale of one page.
struct MeasurePageSettings {
  int32_t system = 1;
  int32_t displayUnits = 0;
  int32_t displayPrecision = 2;
  int32_t archPrecision = 0;
  // The page follows the default scale.
  bool useDefault = true;
  // The page's scale was typed in as a ratio.
  bool custom = false;
  double factor = 1.0;
};

class MeasurementManager : public COX2DControlContainer, public MeasurementOptions {
 public:
  enum class Registration { kLive, kTemporary };
  static constexpr const char16_t* kCustomScaleName = u"Custom";
  static constexpr const char16_t* kCalibratedScaleName = u"Calibrated";

  MeasurementManager(HWND parentWindow, IContainerOwner* owner, IMeasurementHost* host,
                     Registration registration = Registration::kLive);
  ~MeasurementManager() override;
  MeasurementManager(const MeasurementManager&) = delete;
  MeasurementManager& operator=(const MeasurementManager&) = delete;

  // --- Pages ---
  // The current page number minus 1; 0 outside the document.
  int GetCurrentPageIndex() const;
  // The page's options, or the manager's for a page without record.
  MeasurePageSettings GetPageSettings(int index) const;
  // The four unit values of the current page.
  void GetPageScale(int32_t values[4]) const;
  // Records up to the page, its four values set and both flags cleared; the factor stays.
  // False (nothing changed) for a negative index or an invalid combination.
  bool SetPageOptions(int index, int32_t system, int32_t units, int32_t precision, int32_t archPrecision);
  bool SetCurrentPageOptions(int32_t system, int32_t units, int32_t precision, int32_t archPrecision);
  bool CurrentPageHasOwnScale() const;
  // 1.0 without document; the page's own factor; the default scale's unless the page is a model
  // page, which stays at its record's factor or 1.0.
  double GetPageScaleFactor(int index) const;
  // The page's own factor (flags cleared); false without document, outside it, or for a factor
  // that is no finite number above 0.
  bool SetPageScaleFactor(double factor, int index);
  // "Custom" for a typed ratio, else the last list entry of exactly the page's factor, else
  // "Calibrated", each with the current page's factor.
  MeasureScale GetPageScaleDescription() const;
  // Marks the scale of a page with a record as typed in as a ratio, or not.
  void SetPageCustom(int index, bool custom);
  int GetPageRecordCount() const { return static_cast<int>(pages_.size()); }

  // --- Scales ---
  // The options take the scale, then every page following the default (not a model page)
  // takes its factor.
  void SetDefaultScale(const MeasureScale& scale) override;
  // The parameter "measurementsettings" applied as option text kind 3; an invalid text
  // changes nothing.
  void UpdateChildren();
  // The calibrate tool measured `drawingInches`; the user gives the real length in the current
  // page's unit. The page takes the factor, and the list of its system a "Calibrated" entry.
  // False for a drawing length of zero (or a factor that is no positive number): nothing changes.
  bool Calibrate(double drawingInches, double realLength);

  // --- Conversion and texts ---
  double ConvertFromInches(int index, int power, double value) const;
  // The value with the page's decimals and one blank after.
  void FormatNumber(double value, int index, DLString& text) const;
  void FormatLength(DLString& valueText, DLString& unitText, int index, double value) const;
  void FormatArea(DLString& valueText, DLString& unitText, int index, double value) const;
  DLString FormatLengthText(int index, double value) const;
  DLString FormatAreaText(int index, double value) const;
  void FormatArchitectural(DLString& text, int index, double value) const;
  // A takeoff quantity in inches (length), square inches (area) or a count in the units of its
  // category; the page's options and flags stay as they are. Both texts empty without category.
  // A decimal length's value text ends in two blanks (one when unitless), an area's in one.
  void FormatCategoryValue(const MeasureUnitSettings* category, double inches, DLString& valueText,
                           DLString& unitText) const;
  // The same with the kind given: 1 length, 2 area; other kinds leave both texts empty.
  void FormatMeasureValue(const MeasureUnitSettings* category, int kind, double inches, DLString& valueText,
                          DLString& unitText) const;
  // Value text, and a blank and the unit text when there is one.
  DLString FormatCategoryLabel(const MeasureUnitSettings* category, double inches) const;

 private:
  MeasurePageSettings DefaultRecord() const;
  void GrowTo(int index);

  IMeasurementHost* host_;
  Registration registration_;
  std::vector<MeasurePageSettings> pages_;
};

}  // namespace OXU
