// The usage rights that command states depend on, as the control's rights object answers
// them: the open documents' rights joined with the host's restrictions.
#pragma once

namespace OXU {

enum class DocumentRight { Printing, Markup, Measurement, CopyText, Layers, BannerEdit, MarkupEdit, BurnInMrk, SaveAs };

class IDocumentRights {
 public:
  virtual ~IDocumentRights() = default;
  virtual bool IsPermitted(DocumentRight right) const = 0;
  // Whether the open document may be published again in another form.
  virtual bool IsRepublishingAllowed() const = 0;
};

}  // namespace OXU
