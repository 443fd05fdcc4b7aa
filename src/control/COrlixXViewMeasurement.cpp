// The measurement and coordinate members: default and per-page scales, the measurement options,
// the calibration state, the paper-space size, and conversions between window pixels and page
// coordinates. Every member checks the open document, its page and the view before it converts;
// a member whose precondition fails leaves its out-value as it was.
#include <cmath>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/automation/COxAnswers.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/ZODTriadManager.h"
#include "platform/gdi/Gdi.h"
#include "render/ZODViewState.h"
#include "ui/tasks/MeasurementManager.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

// Paper-space sizes are taken strictly between these, in inches.
constexpr double kSmallestPaperSpace = 1.0;
constexpr double kLargestPaperSpace = 100.0;
// A device scale is taken strictly between 0 and this.
constexpr double kLargestDeviceScale = 100000.0;
// These are the numbers a host passes as TargetPos to GetWorldSpaceRectCoordinate, so the values
// must stay as they are.
enum RectSide : int { kTop = 0, kLeft = 1, kRight = 2, kBottom = 3 };

// A host may pass null for a result it does not want; the value is then dropped.
void Store(double value, double* out) {
  if (out != nullptr) *out = value;
}

HRESULT AnswerPaperSpace(float size, double* result) {
  Store(size, result);
  return S_OK;
}

// A size outside the limits keeps the earlier one and still answers S_OK: 8.5 is taken, while 1.0,
// 100.0 and NaN are not.
HRESULT TakePaperSpace(float& size, double value) {
  if (value > kSmallestPaperSpace && value < kLargestPaperSpace) size = static_cast<float>(value);
  return S_OK;
}

}  // namespace

// The mean of the horizontal and vertical resolution, so 96 and 96 give 96. The screen's device
// context is borrowed and has to be released again.
float COrlixXView::GetScreenDpi() const {
  HDC screen = GetDC(nullptr);
  const float dpi = (GetDeviceCaps(screen, LOGPIXELSX) + GetDeviceCaps(screen, LOGPIXELSY)) * 0.5f;
  ReleaseDC(nullptr, screen);
  return dpi;
}

ZODCompareView* COrlixXView::MeasuredView() const {
  return documentOpen && triadManager ? triadManager->GetView() : nullptr;
}

// A view is found only when triadManager is set, which is why it can be used here without another
// check.
ZODCompareController* COrlixXView::MeasuredController() const {
  return MeasuredView() != nullptr ? triadManager->GetController() : nullptr;
}

// Once this holds, callers use MeasuredController() and the current document without testing them
// again.
bool COrlixXView::HasMeasuredDocument() const {
  return MeasuredController() != nullptr && triadManager->GetCurrentDocument() != nullptr;
}

// --- Calibration state and paper space ---

HRESULT COrlixXView::get_CalibrationComplete(LONG* result) { return AnswerFlag(calibrationComplete, result); }

// Element 0 of defaultSizes is the width and element 1 the height, for the getters and setters
// alike.
HRESULT COrlixXView::get_PaperSpaceWidth(double* result) { return AnswerPaperSpace(defaultSizes[0], result); }

HRESULT COrlixXView::put_PaperSpaceWidth(double value) { return TakePaperSpace(defaultSizes[0], value); }

HRESULT COrlixXView::get_PaperSpaceHeight(double* result) { return AnswerPaperSpace(defaultSizes[1], result); }

HRESULT COrlixXView::put_PaperSpaceHeight(double value) { return TakePaperSpace(defaultSizes[1], value); }

// --- World extents and device scale ---

HRESULT COrlixXView::GetWorldSpaceDimensions(double* Width, double* Height) {
  ZODCompareController* controller = MeasuredController();
  const DLRect* extents = controller != nullptr ? controller->GetPageExtents() : nullptr;
  if (extents == nullptr) return S_OK;
  // The edges are widened to double before the subtraction, and the size is never negative: edges
  // at -2 and 6.5 give 8.5.
  Store(std::fabs(static_cast<double>(extents->maxX) - extents->minX), Width);
  Store(std::fabs(static_cast<double>(extents->maxY) - extents->minY), Height);
  return S_OK;
}

HRESULT COrlixXView::SetScaleToDevice(double ScaleValue) {
  // The range test is written as a negated "inside", so NaN is refused too.
  if (!HasMeasuredDocument() || !(ScaleValue > 0.0 && ScaleValue < kLargestDeviceScale)) return S_OK;
  MeasuredController()->SetScaleToDevice(static_cast<float>(ScaleValue), GetScreenDpi());
  RedrawDocumentWindow();
  return S_OK;
}

HRESULT COrlixXView::GetScaleToDevice(double* ScaleValue) {
  if (HasMeasuredDocument()) Store(MeasuredController()->GetScaleToDevice(GetScreenDpi()), ScaleValue);
  return S_OK;
}

HRESULT COrlixXView::GetScaleToDeviceEx(double* ScaleValue) { return GetScaleToDevice(ScaleValue); }

// --- Device and world points ---

HRESULT COrlixXView::GetWorldSpacePoint(LONG DevX, LONG DevY, double* WorldX, double* WorldY) {
  ZODCompareView* view = MeasuredView();
  if (view == nullptr) return S_OK;
  const DLMatrix& m = view->GetViewState().GetDeviceToPage();
  const float x = static_cast<float>(DevX);
  // The point is a row vector times the matrix, with m20 and m21 as the offsets. With m00 = 0.5,
  // m10 = 0 and m20 = 10, a DevX of 100 gives a WorldX of 60.
  const float y = static_cast<float>(DevY);
  // Each coordinate is rounded to a float, as the page keeps it.
  Store(static_cast<float>(x * m.m00() + y * m.m10() + m.m20()), WorldX);
  Store(static_cast<float>(x * m.m01() + y * m.m11() + m.m21()), WorldY);
  return S_OK;
}

HRESULT COrlixXView::GetWorldSpacePointEx(LONG DevX, LONG DevY, IOxRealAnswer* WorldX, IOxRealAnswer* WorldY) {
  // Both answer objects are needed here, whereas GetWorldSpacePoint fills whichever pointer it is
  // given.
  if (WorldX == nullptr || WorldY == nullptr) return S_OK;
  // The zeros matter: without a view GetWorldSpacePoint leaves them alone, and 0, 0 is what the
  // host receives.
  double x = 0.0, y = 0.0;
  GetWorldSpacePoint(DevX, DevY, &x, &y);
  WorldX->put_Answer(x);
  WorldY->put_Answer(y);
  return S_OK;
}

HRESULT COrlixXView::GetWorldSpaceRectCoordinate(INT PageNumber, INT TargetPos, double* Coordinate) {
  // Hosts count pages from 1 and the document from 0, so page 3 reads the extents at index 2.
  if (!HasMeasuredDocument() || PageNumber < 1 || PageNumber > GetTotalPages()) return S_OK;
  DLRect extents;
  if (!triadManager->GetCurrentDocument()->GetPageExtents(extents, PageNumber - 1)) return S_OK;
  switch (TargetPos) {
    // Page y grows upwards, so the top edge is maxY and the bottom edge minY. Any other TargetPos
    // leaves Coordinate untouched.
    case kTop: Store(extents.maxY, Coordinate); break;
    case kLeft: Store(extents.minX, Coordinate); break;
    case kRight: Store(extents.maxX, Coordinate); break;
    case kBottom: Store(extents.minY, Coordinate); break;
    default: break;
  }
  return S_OK;
}

// --- Scales and options ---

HRESULT COrlixXView::SetDefaultMeasureScale(double newVal) {
  if (measurementManager == nullptr) return S_OK;
  // The scale is replaced as a whole, so the current name is read back and passed along; only the
  // factor changes.
  measurementManager->SetDefaultScale(MeasureScale{newVal, measurementManager->GetDefaultScale().name});
  return S_OK;
}

HRESULT COrlixXView::GetDefaultMeasureScale(double* pVal) {
  // Without a measurement manager the answer is 0.0, not an untouched out-value; the per-page
  // getter does the same.
  Store(measurementManager != nullptr ? measurementManager->GetDefaultScale().factor : 0.0, pVal);
  return S_OK;
}

HRESULT COrlixXView::GetDefaultMeasureScaleForPage(LONG PageNum, double* pVal) {
  Store(measurementManager != nullptr ? measurementManager->GetPageScaleFactor(PageNum) : 0.0, pVal);
  return S_OK;
}

HRESULT COrlixXView::SetDefaultMeasureScaleForPage(LONG PageNum, double newVal) {
  // The manager refuses pages outside the document and factors that are no scale.
  if (measurementManager != nullptr) measurementManager->SetPageScaleFactor(newVal, PageNum);
  return S_OK;
}

HRESULT COrlixXView::GetMeasurementOption(LONG OptionID, BSTR* pVal) {
  return Answer(measurementManager != nullptr ? measurementManager->GetOptionString(OptionID) : DLString(), pVal);
}

HRESULT COrlixXView::SetMeasurementOption(LONG OptionID, BSTR newVal) {
  if (measurementManager != nullptr) measurementManager->SetOptionString(OptionID, FromBstr(newVal));
  return S_OK;
}

}  // namespace OXU
