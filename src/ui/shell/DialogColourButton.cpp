#include "ui/shell/DialogColourButton.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "raster/RasterImageDC.h"
#include "ui/shell/COX2DControlContainer.h"
#include "ui/shell/COXColorButton.h"

namespace OXU {
namespace {

// Nothing paints a plain dialog's widgets into the dialog, so this one draws itself, over the
// face colour the dialog is painted with, and follows EnableWindow as the dialog's code uses it.
class SelfPaintedColourButton final : public COXColorButton {
 public:
  using COXColorButton::COXColorButton;

  void CopyBackground(CColorRasterImageDC& image) override {
    RECT all{0, 0, image.GetWidth(), image.GetHeight()};
    FillRect(image.GetMemoryDC(), &all, GetSysColorBrush(COLOR_BTNFACE));
  }

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
    switch (message) {
      case WM_PAINT:
        ValidatePaint();
        RedrawNow();
        return 0;
      case WM_ENABLE:
        enabled_ = wParam != 0;
        hot_ = pressed_ = 0;
        Redraw();
        handled = false;
        return 0;
      default:
        return COXColorButton::ProcessMessage(message, wParam, lParam, handled);
    }
  }
};

// The button's pictures are GDI+ images: a dialog may run where nothing else started GDI+.
class GdiPlusSession {
 public:
  GdiPlusSession() {
    const GdiplusStartupInput input;
    GdiplusStartup(&token_, &input, nullptr);
  }
  ~GdiPlusSession() { GdiplusShutdown(token_); }
  GdiPlusSession(const GdiPlusSession&) = delete;
  GdiPlusSession& operator=(const GdiPlusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
};

}  // namespace

// No owner: the button needs only the skin pictures, the dialog's font and somewhere to report.
// GDI+ is started first and ended last, after the container deleted the button.
class DialogColourButton::Host final : private GdiPlusSession, public COX2DControlContainer {
 public:
  explicit Host(HWND dialog) : COX2DControlContainer(dialog, nullptr), dialog_(dialog) {
    textColor = GetSysColor(COLOR_BTNTEXT);
  }

  HWND GetHwnd() const override { return dialog_; }
  void OnControlClicked(int32_t controlId) override {
    if (IsWindow(dialog_))
      SendMessageW(dialog_, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog_, controlId)));
  }

  COXColorButton* button = nullptr;

 private:
  HWND dialog_;
};

DialogColourButton::DialogColourButton() = default;
DialogColourButton::~DialogColourButton() = default;

void DialogColourButton::Attach(HWND dialog, int controlId, COLORREF colour) {
  host_.reset();
  colour_ = colour;
  HWND item = GetDlgItem(dialog, controlId);
  if (item == nullptr) return;
  host_ = std::make_unique<Host>(dialog);
  auto button = std::make_unique<SelfPaintedColourButton>(host_.get(), item, controlId, 0);
  button->SetColor(colour);
  button->Enable(IsWindowEnabled(item));
  host_->button = button.get();
  host_->AdoptControl(std::move(button));
  host_->ApplyColors();
}

COLORREF DialogColourButton::GetColour() const { return host_ != nullptr ? host_->button->GetColor() : colour_; }

void DialogColourButton::SetColour(COLORREF colour) {
  colour_ = colour;
  if (host_ == nullptr) return;
  host_->button->SetColor(colour);
  host_->button->Redraw();
}

}  // namespace OXU
