// Signing a signature markup of the active markup document with a picture file, or with the
// picture and a typed text beside it.
#include <cstdio>

#include "foundation/SystemFiles.h"
#include "foundation/SystemTime.h"
#include "markup/model/RedlineSignatureElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "platform/kernel/files.h"
#include "raster/ColorRasterImage.h"
#include "view/SignaturePicture.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

namespace {

// A private temporary PNG file of the picture, deleted with its owner; empty when it cannot be
// written.
class TemporaryPicture {
 public:
  // The path is kept only when the picture was really saved, so an empty Path() is the one sign of
  // failure that callers have to test.
  explicit TemporaryPicture(CColorRasterImage& picture) {
    char16_t path[MAX_PATH] = {};
    if (!System::CreateTempFile(u"png", path, MAX_PATH)) return;
    path_ = path;
    if (!picture.SavePngFile(path, false)) path_.Empty();
  }
  ~TemporaryPicture() {
    if (path_.GetLength() > 0) DeleteFileW(path_.GetData());
  }
  // Copies are ruled out because two owners of one path would each delete the file, the first
  // while the other still uses it.
  TemporaryPicture(const TemporaryPicture&) = delete;
  TemporaryPicture& operator=(const TemporaryPicture&) = delete;
  const DLString& Path() const { return path_; }

 private:
  DLString path_;
};

}  // namespace

void ZODRedlineableController::ApplySignature(const GUID* guid, const DLString& pictureFile, const DLString& text,
                                              bool noUndo) {
  ZODRedlineDocument* document = GetActiveRedlineDocument();
  if (guid == nullptr || HasNoPage() || !CanEditMarkups() || document == nullptr) return;
  auto* signature = dynamic_cast<CRedlineSignatureElement*>(document->FindElementByGuid(*guid));
  // The exact type is asked for besides the cast, so an element of a class derived from the
  // signature's is refused if its type id differs.
  if (signature == nullptr || signature->GetTypeId() != kRedlineSignature) return;
  // Declared outside the block below so that the temporary file lasts until the method returns,
  // after the event or the signature has loaded it.
  std::unique_ptr<TemporaryPicture> combined;
  DLString image = pictureFile;
  if (text.GetLength() > 0) {
    CColorRasterImage picture;
    // A picture that cannot be made or saved ends the call before the signature or the undo list
    // is touched.
    if (!MakeSignaturePicture(pictureFile, text, picture)) return;
    combined = std::make_unique<TemporaryPicture>(picture);
    if (combined->Path().GetLength() == 0) return;
    image = combined->Path();
  }
  // With noUndo, or when no event can be had, the signature is changed directly in the other
  // branch.
  if (auto* event = noUndo ? nullptr : static_cast<SetSignatureImageEvent*>(AddUndoEvent(kRedlineEventSetSignatureImage))) {
    event->imageFileName = image;
    event->AddElement(*guid);
    event->Redo(true);
  } else {
    // This branch has no event to do the work, so image, time and signer are set here one by one.
    signature->LoadSignatureImage(image);
    signature->SignedTime = static_cast<int32_t>(System::GetTime32());
    signature->Signer = document->GetAuthorName();
  }
  MarkMarkupsForRedraw();
  RedrawView(false);
}

}  // namespace OXU
