// The rights of the open document joined with the host's own restrictions: which of them are
// permitted, whether the document is fully permitted, and the plain text the control shows as
// the document's rights. A host restriction holds until the host lifts it, across documents.
#pragma once

#include <cstdint>

#include "displaylist/document/SCFDataSecurity.h"
#include "ui/customisation/options/DocumentRights.h"
#include "ui/shell/IDocumentRightsOwner.h"

namespace OXU {

class CKestrolinInfo final : public IDocumentRights {
 public:
  // The host's switches, one per right it may withdraw; all on at first but the expiry and
  // password flags, which no host member sets.
  struct LocalRights {
    bool printing = true;
    bool markup = true;
    bool measurement = true;
    bool copyText = true;
    bool layers = true;
    bool bannerEdit = true;
    bool republishing = true;
    bool markupEdit = true;
    bool downloadOriginal = true;
    bool burnIn = true;
    bool saveAs = true;
    bool dateExpired = false;
    bool passwordProtect = false;
  };

  // The labels are measured in the owner's strings; without an owner nothing is permitted.
  explicit CKestrolinInfo(IDocumentRightsOwner* owner);

  bool IsPrintingPermitted() const;
  bool IsMarkupPermitted() const;
  bool IsMeasurementPermitted() const;
  bool IsCopyTextPermitted() const;
  bool IsLayersPermitted() const;
  bool IsBannerEditPermitted() const;
  bool IsMarkupEditPermitted() const;
  bool IsBurnInPermitted() const;
  bool IsSaveAsPermitted() const;
  bool IsDateExpiring() const;
  bool IsPasswordProtected() const;
  bool IsQivFile() const;
  // Every right permitted, no expiry, no password, no banners and no marking; always true
  // for a document that is not a display-list file.
  bool IsFullyPermitted() const;
  // -1 when the document does not expire or its date is unknown.
  int64_t GetExpiryDate() const;
  // The date as text, "Never", or empty for a document that is not a display-list file.
  DLString GetExpiryText() const;
  // The rights as lines of padded labels and "Yes" or "No".
  void BuildRightsText(DLString& text) const;

  LocalRights& Local() { return local_; }
  void ResetLocalRights() { local_ = LocalRights{}; }

  // IDocumentRights
  bool IsPermitted(DocumentRight right) const override;
  bool IsRepublishingAllowed() const override;

 private:
  bool Granted(uint32_t bit, bool local) const;
  DLString Text(unsigned id) const;
  DLString PadLabel(const DLString& label) const;

  IDocumentRightsOwner* owner_;
  LocalRights local_;
  int labelWidth_ = 0;
};

}  // namespace OXU
