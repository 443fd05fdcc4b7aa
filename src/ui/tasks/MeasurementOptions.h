// The user's measurement preferences: measuring system, display unit, the two precisions, the
// default drawing scale and three lists of named scales (English, metric and the user's own).
// They live in the settings file as "MeasurementOptions" and in "Measure.ini"; the host may fix
// the units or the scale, after which stored options no longer override them. A scale factor
// that is not a finite number above 0 is never taken, from a caller or from a file.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/DLString.h"
#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class SettingsAccessor;

// One named drawing scale: real length per drawing length (1/4" = 1'-0" is 48).
struct MeasureScale {
  double factor = 1.0;
  DLString name;

  // The name, "|" and the factor.
  DLString ToText() const;
  // Exactly two parts split at "|", the factor read with either decimal separator; none for
  // any other text. The factor is not checked here.
  static std::optional<MeasureScale> Parse(const DLString& text);
};

class MeasurementOptions : public IPersistedXMLObject, public IIniFilePersister {
 public:
  // The kinds of the host's option texts.
  enum OptionKind : int32_t { kEnglishScales = 1, kMetricScales = 2, kUnits = 3, kDefaultScale = 4 };
  static constexpr const char16_t* kIniFileName = u"Measure.ini";
  static constexpr const char16_t* kFullSizeName = u"Full Size (1:1)";

  MeasurementOptions();
  ~MeasurementOptions() override = default;

  // --- Settings file ---
  DLString GetSectionName() const override { return u"MeasurementOptions"; }
  // The default scale unless the host fixed it; the four unit values unless the host fixed
  // them, each only when in range.
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  // The flags cleared, the built-in lists, the full-size default scale.
  void SetDefaults() override;

  // --- Measure.ini ---
  // The explicit path of the settings, else "Measure.ini" in the settings folder or, when that
  // cannot be read, in the module folder: its scale lists.
  void LoadIni(const CPersistedSettings& settings) override;
  // The explicit path, else the file in the settings folder: the scale lists.
  void SaveIni(const CPersistedSettings& settings) override;
  // Scale and unit values of section "Measurement", with the host's fixes as in ReadXml.
  void ReadIni(const DLString& path);
  // The unit values unless fixed (or forced), the scale likewise; false when the file could
  // not be written.
  bool WriteIni(const DLString& path, bool force) const;
  // Sections "EnglishScale" and "MetricScale", keys "Scale0" upwards until the first empty
  // one; an entry whose factor is no positive number is left out with a warning naming the file.
  void ReadScaleLists(const DLString& path);
  bool WriteScaleLists(const DLString& path) const;

  // --- The host's texts ---
  // Kinds 1 and 2: the lists joined by "<|>"; 3: the four unit values so joined; 4: the
  // default scale. Empty for other kinds.
  DLString GetOptionString(int32_t kind) const;
  void SetOptionString(int32_t kind, const DLString& text);

  // --- Scales ---
  // The entry of that name (any letter case) takes the scale, else it is appended.
  void SetEnglishScale(const MeasureScale& scale);
  void SetMetricScale(const MeasureScale& scale);
  void SetCustomScale(const MeasureScale& scale);
  // Taken when its factor is usable; marks the scale as changed.
  virtual void SetDefaultScale(const MeasureScale& scale);
  void SetFullSizeScale() { SetDefaultScale(MeasureScale{1.0, kFullSizeName}); }

  const MeasureScale& GetDefaultScale() const { return defaultScale_; }
  const std::vector<MeasureScale>& GetEnglishScales() const { return englishScales_; }
  const std::vector<MeasureScale>& GetMetricScales() const { return metricScales_; }
  const std::vector<MeasureScale>& GetCustomScales() const { return customScales_; }
  // The list of a system: metric for 2, the user's own for 3, English for the others.
  const std::vector<MeasureScale>& GetScalesOfSystem(int32_t system) const;
  void SetScaleOfSystem(int32_t system, const MeasureScale& scale);

  int32_t GetSystem() const { return system_; }
  int32_t GetDisplayUnits() const { return displayUnits_; }
  int32_t GetDisplayPrecision() const { return displayPrecision_; }
  int32_t GetArchPrecision() const { return archPrecision_; }
  // All four when the combination is valid; false (nothing changed) otherwise.
  bool SetUnits(int32_t system, int32_t units, int32_t precision, int32_t archPrecision);
  static bool IsValidUnitSelection(int32_t system, int32_t units, int32_t precision, int32_t archPrecision);

  bool IsScaleChanged() const { return scaleChanged_; }
  bool AreUnitsFixedByHost() const { return unitsFixedByHost_; }
  bool IsScaleFixedByHost() const { return scaleFixedByHost_; }

  static const std::vector<MeasureScale>& ArchitecturalScales();
  static const std::vector<MeasureScale>& MetricScales();

 private:
  // Each text that parses with a usable factor, in order; the built-in table when none does.
  // False when some text was refused.
  static bool FillList(std::vector<MeasureScale>& list, const std::vector<DLString>& texts,
                       const std::vector<MeasureScale>& builtIn);
  void ReadUnitValue(int32_t& field, int32_t value, int32_t limit);
  void ReadScaleListsFrom(const SettingsAccessor& file);

  MeasureScale defaultScale_{1.0, DLString()};
  int32_t system_ = 1;
  int32_t displayUnits_ = 0;
  int32_t displayPrecision_ = 2;
  int32_t archPrecision_ = 0;
  std::vector<MeasureScale> englishScales_;
  std::vector<MeasureScale> metricScales_;
  std::vector<MeasureScale> customScales_;
  bool scaleChanged_ = false;
  bool unitsFixedByHost_ = false;
  bool scaleFixedByHost_ = false;
};

}  // namespace OXU
