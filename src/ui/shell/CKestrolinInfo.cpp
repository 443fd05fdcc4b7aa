/*
 * Answers what may be done with the open document by joining three things: the document's security
 * bits as the owner reports them, the presence of the owner's rights manager, and the host's
 * switches in local_. Nothing is cached but the label width, so answers follow the owner and the
 * switches at once. The single-right queries feed IsFullyPermitted, IsPermitted and
 * BuildRightsText, and IsFullyPermitted in turn decides republishing.
 */
#include "ui/shell/CKestrolinInfo.h"

#include <algorithm>

#include "platform/res/Resources.h"

namespace OXU {

namespace {

// The string-table texts of the rights text.
constexpr unsigned kNetworkLockedLabel = 228;
constexpr unsigned kPrintingLabel = 385;
constexpr unsigned kMarkupReviewLabel = 386;
constexpr unsigned kMeasurementLabel = 387;
constexpr unsigned kCopyLabel = 388;
constexpr unsigned kLayersLabel = 389;
constexpr unsigned kMarkupAuthoringLabel = 392;
constexpr unsigned kExpiresLabel = 394;
constexpr unsigned kPasswordLabel = 395;
constexpr unsigned kPermittedHeading = 396;
constexpr unsigned kYes = 397;
constexpr unsigned kNo = 398;
constexpr unsigned kSaveAsLabel = 465;
constexpr unsigned kBurnInLabel = 466;
constexpr unsigned kNever = 730;

// Every label BuildRightsText prints must be in this list, or a longer one would get no padding
// spaces and its answer would fall out of line.
constexpr unsigned kMeasuredLabels[] = {kSaveAsLabel,  kBurnInLabel,          kPrintingLabel, kMarkupReviewLabel,
                                        kMeasurementLabel, kCopyLabel,         kLayersLabel,   kMarkupAuthoringLabel,
                                        kExpiresLabel, kPasswordLabel,         kNetworkLockedLabel};

}  // namespace

// The labels are loaded here, so the owner must already be able to give its resource module. The
// width is counted in characters, not pixels, and stays 0 without an owner.
CKestrolinInfo::CKestrolinInfo(IDocumentRightsOwner* owner) : owner_(owner) {
  if (owner_ == nullptr) return;
  for (const unsigned id : kMeasuredLabels) labelWidth_ = std::max(labelWidth_, Text(id).GetLength());
}

// Uses owner_ unchecked: each caller makes sure of an owner first.
DLString CKestrolinInfo::Text(unsigned id) const {
  return DLString(res::LoadString(owner_->GetResourceModule(), id).c_str());
}

// The host can only withdraw a right: its switch cannot grant what the document's bits deny.
bool CKestrolinInfo::Granted(uint32_t bit, bool local) const {
  return owner_ != nullptr && owner_->HasTriadManager() && owner_->IsRightGranted(bit) && local;
}

bool CKestrolinInfo::IsPrintingPermitted() const { return Granted(kSCFRightPrinting, local_.printing); }
bool CKestrolinInfo::IsMarkupPermitted() const { return Granted(kSCFRightReviewMarkups, local_.markup); }
bool CKestrolinInfo::IsMeasurementPermitted() const { return Granted(kSCFRightMeasurement, local_.measurement); }
bool CKestrolinInfo::IsCopyTextPermitted() const { return Granted(kSCFRightCopyToClipboard, local_.copyText); }
bool CKestrolinInfo::IsLayersPermitted() const { return Granted(kSCFRightChangeLayers, local_.layers); }
bool CKestrolinInfo::IsBannerEditPermitted() const { return Granted(kSCFRightBannerEdit, local_.bannerEdit); }
bool CKestrolinInfo::IsMarkupEditPermitted() const { return Granted(kSCFRightAuthorAndReviewMarkups, local_.markupEdit); }
bool CKestrolinInfo::IsBurnInPermitted() const { return Granted(kSCFRightBurnInMarkups, local_.burnIn); }
bool CKestrolinInfo::IsSaveAsPermitted() const { return Granted(kSCFRightSaveAs, local_.saveAs); }

// Unlike the rights above, this bit is a restriction when set, and no host switch takes part.
bool CKestrolinInfo::IsDateExpiring() const {
  return owner_ != nullptr && owner_->HasTriadManager() && owner_->IsRightGranted(kSCFRightExpires);
}

bool CKestrolinInfo::IsPasswordProtected() const {
  return owner_ != nullptr && owner_->HasTriadManager() && owner_->IsRightGranted(kSCFRightOpenPassword);
}

bool CKestrolinInfo::IsQivFile() const {
  return owner_ != nullptr && owner_->HasActiveDocument() && owner_->IsDisplayListFile();
}

// Expiry and password count against the document, hence the negations. Past the first test there
// is an owner, since IsQivFile is false without one, so owner_ is used directly below.
bool CKestrolinInfo::IsFullyPermitted() const {
  if (!IsQivFile()) return true;
  return IsPrintingPermitted() && IsMarkupPermitted() && IsMeasurementPermitted() && IsCopyTextPermitted() &&
         IsLayersPermitted() && IsBannerEditPermitted() && IsMarkupEditPermitted() && !IsDateExpiring() &&
         !IsPasswordProtected() && IsBurnInPermitted() && IsSaveAsPermitted() && !owner_->HasDocumentBanners() &&
         !owner_->HasDocumentSecurityMarks();
}

int64_t CKestrolinInfo::GetExpiryDate() const {
  if (!IsQivFile() || !IsDateExpiring()) return -1;
  return owner_->GetDocumentExpiryTime();
}

// An expiring document whose date comes back as -1 reads as "never" here.
DLString CKestrolinInfo::GetExpiryText() const {
  if (!IsQivFile()) return DLString();
  const int64_t expiry = GetExpiryDate();
  return expiry != -1 ? owner_->FormatDateTime(expiry) : Text(kNever);
}

// Returns only the padding, not the label. Each missing character becomes two spaces, then two
// tabs follow: with a width of 20, a label of 14 characters gets 12 spaces and the tabs.
DLString CKestrolinInfo::PadLabel(const DLString& label) const {
  DLString padding;
  if (owner_ == nullptr) return padding;
  for (int missing = labelWidth_ - label.GetLength(); missing > 0; --missing) padding += u"  ";
  padding += u"\t\t";
  return padding;
}

// Whatever text held is dropped first, so without an owner the caller gets an empty string.
void CKestrolinInfo::BuildRightsText(DLString& text) const {
  text = DLString();
  if (owner_ == nullptr) return;
  const DLString yes = Text(kYes);
  const DLString no = Text(kNo);
  const auto row = [&](unsigned label, const DLString& answer, bool lineEnd) {
    const DLString name = Text(label);
    text += name;
    text += PadLabel(name);
    text += answer;
    if (lineEnd) text += u"\r\n";
  };
  text += Text(kPermittedHeading);
  text += u"\r\n\r\n";
  row(kPrintingLabel, IsPrintingPermitted() ? yes : no, true);
  row(kCopyLabel, IsCopyTextPermitted() ? yes : no, true);
  row(kMeasurementLabel, IsMeasurementPermitted() ? yes : no, true);
  row(kLayersLabel, IsLayersPermitted() ? yes : no, true);
  row(kSaveAsLabel, IsSaveAsPermitted() ? yes : no, true);
  row(kMarkupReviewLabel, IsMarkupPermitted() ? yes : no, true);
  row(kMarkupAuthoringLabel, IsMarkupEditPermitted() ? yes : no, true);
  row(kBurnInLabel, IsBurnInPermitted() ? yes : no, true);
  // The date is tested here because GetExpiryText is empty for a document that is not a
  // display-list file; this row then shows the "never" text instead of a blank.
  row(kExpiresLabel, IsDateExpiring() && GetExpiryDate() != -1 ? GetExpiryText() : Text(kNever), true);
  // The last row has no line end, so the text does not close with an empty line.
  row(kPasswordLabel, IsPasswordProtected() ? yes : no, false);
}

bool CKestrolinInfo::IsPermitted(DocumentRight right) const {
  switch (right) {
    case DocumentRight::Printing: return IsPrintingPermitted();
    case DocumentRight::Markup: return IsMarkupPermitted();
    case DocumentRight::Measurement: return IsMeasurementPermitted();
    case DocumentRight::CopyText: return IsCopyTextPermitted();
    case DocumentRight::Layers: return IsLayersPermitted();
    case DocumentRight::BannerEdit: return IsBannerEditPermitted();
    case DocumentRight::MarkupEdit: return IsMarkupEditPermitted();
    case DocumentRight::BurnInMrk: return IsBurnInPermitted();
    case DocumentRight::SaveAs: return IsSaveAsPermitted();
  }
  // Reached only by a value outside the enumeration, which is refused.
  return false;
}

// For a document that is not a display-list file the answer is true, whatever the host's
// republishing switch says.
bool CKestrolinInfo::IsRepublishingAllowed() const {
  // The host's own switch counts too: a host that withdrew republishing sees publishing off.
  return IsFullyPermitted() && (!IsQivFile() || local_.republishing);
}

}  // namespace OXU
