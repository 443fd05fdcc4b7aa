// The markup budget: what one markup file read from outside may cost. The points of one
// markup, the markups of one page and the bytes of the pictures a file embeds are bounded, so
// that a file asking for more is refused at the record that passes a limit, before its reading
// takes the memory. The limits come from the settings (section LoadOptions) and are generous:
// files that real reviews make stay far below them.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"

namespace OXU {

class CSettings;

struct ZODMarkupLimits {
  int64_t pointsPerMarkup = 500000;
  int64_t markupsPerPage = 100000;
  int64_t imageBytes = 268435456;
  int64_t measureCategories = 10000;
};

// Key numbers of the limits in the settings catalogue (section 4, LoadOptions, integers).
constexpr int32_t kKeyMarkupMaxPoints = 111;
constexpr int32_t kKeyMarkupMaxPerPage = 112;
constexpr int32_t kKeyMarkupMaxImageBytes = 113;

// The limits of the settings store; a value below 1 keeps that limit's default.
ZODMarkupLimits MarkupLimitsFromSettings(CSettings& settings);

// The limits every markup reader of the process starts with (the catalogue's defaults until the
// application applies its settings).
ZODMarkupLimits GetMarkupLimits();
void SetMarkupLimits(const ZODMarkupLimits& limits);

// What one markup file has spent of its limits so far. Each charge answers false once a limit
// is passed, and the budget then holds the reason, naming the limit.
class ZODMarkupBudget {
 public:
  ZODMarkupBudget() : ZODMarkupBudget(GetMarkupLimits()) {}
  explicit ZODMarkupBudget(const ZODMarkupLimits& limits) : limits_(limits) {}

  const ZODMarkupLimits& GetLimits() const { return limits_; }
  // A new page: its markups are counted afresh.
  void StartPage() { markups_ = 0; }
  // A new list of points of one markup.
  void StartPoints() { points_ = 0; }
  bool ChargeMarkup();
  bool ChargePoints(int64_t count);
  bool ChargeImageBytes(int64_t bytes);
  bool ChargeMeasureCategory();

  bool IsRefused() const { return reason_.GetLength() != 0; }
  // Adds the warning of a refused file, naming it and the limit it passed.
  void WarnRefused(const DLString& fileName) const;

 private:
  bool Charge(int64_t& spent, int64_t amount, int64_t limit, const char16_t* what);

  ZODMarkupLimits limits_;
  int64_t markups_ = 0;
  int64_t points_ = 0;
  int64_t imageBytes_ = 0;
  int64_t measureCategories_ = 0;
  DLString reason_;
};

}  // namespace OXU
