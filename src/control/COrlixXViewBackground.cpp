// The view's background: the document's own colours, black, white or grey, chosen by the host
// through BackgroundColor or the `defaultbackgroundcolor` parameter; and monochrome drawing.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "view/DisplayOptionKeys.h"

namespace OXU {
namespace {

// Keeps the chosen background as a mode number in backgroundMode and turns it into colours on the
// compare controller. A mode set by the host passes the checks of put_BackgroundColor before
// SetBackgroundMode applies it, while the default from the parameter block goes straight to
// SetBackgroundMode and asks for no redraw here. Monochrome lives in the defaultmono parameter,
// the controller and the application's settings, so a change has to reach all three.
constexpr int kBackgroundCommand = 131;
constexpr int kMonochromeCommand = 132;

struct BackgroundPair {
  uint32_t background;
  uint32_t contrast;
};
// Modes 1 to 3, as 0xRRGGBB.
constexpr BackgroundPair kBackgroundPairs[] = {{0x000000, 0xFFFFFF}, {0xFFFFFF, 0x000000}, {0x7F7F7F, 0x000000}};

// The mode a `defaultbackgroundcolor` value names; -1 for none.
int BackgroundModeNamed(const DLString& value) {
  if (value.EqualsNoCase(u"white")) return COrlixXView::kBackgroundWhite;
  if (value.EqualsNoCase(u"black")) return COrlixXView::kBackgroundBlack;
  if (value.EqualsNoCase(u"gray") || value.EqualsNoCase(u"grey")) return COrlixXView::kBackgroundGrey;
  if (value.EqualsNoCase(u"default")) return COrlixXView::kBackgroundOwn;
  return -1;
}

}  // namespace

// Answers 1 once applied, or 0 without a controller, in which case backgroundMode keeps its old
// value. Modes outside black to grey drop the override, which brings back the document's own
// colours.
int COrlixXView::SetBackgroundMode(int mode) {
  ZODCompareController* controller = triadManager ? triadManager->GetController() : nullptr;
  if (controller == nullptr) return 0;
  backgroundMode = mode;
  if (mode >= kBackgroundBlack && mode <= kBackgroundGrey) {
    // The table has no entry for the document's own colours, so the index counts from black: mode
    // 3, grey, reads entry 2.
    const BackgroundPair& pair = kBackgroundPairs[mode - kBackgroundBlack];
    controller->SetBackgroundColor(pair.background, pair.contrast);
  } else {
    controller->ClearBackgroundColor();
  }
  return 1;
}

void COrlixXView::ApplyDefaultBackground() {
  if (!parameters) return;
  const DLString& value = parameters->GetValue(u"defaultbackgroundcolor").text;
  // Only the host's parameter block chooses it; a value given singly later does not.
  const auto given = parameters->GetGivenParameters();
  if (value.GetLength() == 0 || given.find(u"defaultbackgroundcolor") == given.end()) return;
  const int mode = BackgroundModeNamed(value);
  // An unknown name gives -1 and leaves the present mode alone.
  if (mode >= 0) SetBackgroundMode(mode);
}

void COrlixXView::ApplyDefaultMonochrome() {
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || !parameters) return;
  const bool on = parameters->GetValue(u"defaultmono").flag;
  controller->SetDrawMonochrome(on);
  triadManager->GetApp().GetSettings()->SetBool(DisplayOption::kSection, DisplayOption::kDrawMonochrome, on);
}

void COrlixXView::NextBackgroundMode() {
  // The modulus wraps grey back to the document's own colours: mode 3 gives 4 % 4 = 0. Going
  // through the property keeps its availability check and its redraw.
  put_BackgroundColor(static_cast<SHORT>((backgroundMode + 1) % (kBackgroundGrey + 1)));
}

HRESULT COrlixXView::get_BackgroundColor(SHORT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = static_cast<SHORT>(backgroundMode);
  return S_OK;
}

HRESULT COrlixXView::put_BackgroundColor(SHORT value) {
  if (OpenDocumentController() == nullptr || triadManager->GetCurrentDocument() == nullptr ||
      !IsCommandAvailable(kBackgroundCommand) || value < kBackgroundOwn || value > kBackgroundGrey)
    return S_OK;
  SetBackgroundMode(value);
  RedrawDocumentWindow();
  return S_OK;
}

HRESULT COrlixXView::get_Monochrome(LONG* result) {
  const ZODCompareController* controller = OpenDocumentController();
  // Either source is enough, so a value put before a document is open can be read back from the
  // parameter.
  return AnswerFlag((parameters && parameters->GetValue(u"defaultmono").flag) ||
                        (controller != nullptr && controller->GetDrawMonochrome()),
                    result);
}

HRESULT COrlixXView::put_Monochrome(LONG value) {
  // The parameter is stored before the checks, so the choice is kept without an open document and
  // ApplyDefaultMonochrome can apply it later.
  if (parameters) parameters->SetParameter(u"defaultmono", value != 0 ? u"true" : u"false");
  ZODCompareController* controller = OpenDocumentController();
  if (controller == nullptr || !IsCommandAvailable(kMonochromeCommand)) return S_OK;
  controller->SetDrawMonochrome(value != 0);
  triadManager->GetApp().GetSettings()->SetBool(DisplayOption::kSection, DisplayOption::kDrawMonochrome, value != 0);
  RedrawDocumentWindow();
  return S_OK;
}

}  // namespace OXU
