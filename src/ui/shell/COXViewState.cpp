/*
 * Takes a snapshot of the owner's page, compare view and viewport, and can compare it with another
 * or put it back. Capture stamps the snapshot with the document's serial, and Restore refuses to
 * act unless the owner still has that document.
 */
#include "ui/shell/COXViewState.h"

#include <cmath>

namespace OXU {

namespace {

constexpr int kZoom = 2;
constexpr int kRotation = 4;

// The angle in [0, 360).
double NormalisedDegrees(double degrees) {
  // fmod keeps the sign of its input: 450 gives 90, while -90 stays -90 and becomes 270 below.
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

}  // namespace

void COXViewState::Init() {
  viewport_ = {};
  kind_ = 1;
  page_ = 0;
  compareViewMode_ = 5;
  comparePage_ = 1;
  valid_ = false;
  documentSerial_ = 0;
}

void COXViewState::CopyFrom(const COXViewState& other) {
  viewport_ = other.viewport_;
  kind_ = other.kind_;
  page_ = other.page_;
  comparePage_ = other.comparePage_;
  compareViewMode_ = other.compareViewMode_;
  valid_ = other.valid_;
  documentSerial_ = other.documentSerial_;
}

bool COXViewState::IsSameView(const COXViewState& other) const {
  if (page_ != other.page_ || comparePage_ != other.comparePage_ || compareViewMode_ != other.compareViewMode_)
    return false;
  // The tolerance is 3 percent of the other view's zoom: against 2.0, anything from 1.94 to 2.06
  // matches.
  if (std::fabs(viewport_[kZoom] - other.viewport_[kZoom]) > 0.03 * other.viewport_[kZoom]) return false;
  const double mine = NormalisedDegrees(viewport_[kRotation]);
  const double theirs = NormalisedDegrees(other.viewport_[kRotation]);
  const double apart = std::fabs(mine - theirs);
  // Takes the shorter way round the circle: 0.5 and 359.5 are 1 degree apart, not 359.
  return std::fmin(apart, 360.0 - apart) <= 0.01 * theirs;
}

bool COXViewState::Capture() {
  if (owner_ == nullptr) return false;
  owner_->GetViewportState(kind_, viewport_);
  page_ = owner_->GetCurrentPageNumber();
  // With no compare view attached, the earlier compare page is kept.
  if (owner_->IsCompareViewAttached()) comparePage_ = owner_->GetCompareCurrentPageNumber();
  compareViewMode_ = static_cast<int16_t>(owner_->GetCompareViewMode());
  documentSerial_ = owner_->GetDocumentSerial();
  valid_ = true;
  return true;
}

bool COXViewState::BelongsToOpenDocument() const {
  // Zero is the serial set by Init, so a snapshot that was never captured belongs to no document.
  return owner_ != nullptr && documentSerial_ != 0 && documentSerial_ == owner_->GetDocumentSerial();
}

bool COXViewState::Restore() {
  if (!BelongsToOpenDocument()) return false;
  if (owner_->IsCompareViewAttached()) {
    if (comparePage_ != owner_->GetCompareCurrentPageNumber() || page_ != owner_->GetCurrentPageNumber())
      owner_->GoToComparePages(page_, comparePage_);
    if (static_cast<int16_t>(owner_->GetCompareViewMode()) != compareViewMode_)
      owner_->SetCompareViewMode(compareViewMode_);
  } else if (page_ != owner_->GetCurrentPageNumber()) {
    owner_->SetCurrentPageNumber(page_);
  }
  // The viewport goes last so that it applies to the restored page and mode.
  owner_->SetViewportState(viewport_, kind_);
  return true;
}

}  // namespace OXU
