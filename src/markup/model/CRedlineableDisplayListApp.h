// The application object the system creates: the display-list application with the markup side
// that markups reach through GetRedlineableApp. Its markup side keeps the changemarks in the
// order they were made, so that the user can step through them, numbers new changemarks, holds
// the defaults for new markups (kept in the settings), the host's pictures, the changemark whose
// note is pending and the markup edit state.
//
// Files: changemarks and the pending changemark (this one's .cpp); the defaults in the settings
// (CRedlineableDisplayListAppDefaults.cpp); the host's pictures (…Images.cpp).
#pragma once

#include <array>
#include <vector>

#include "generator/CDisplayListApp.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementProperties.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

class CRedlineElement;
class IRedlineEventView;
struct ChangemarkNoteFields;

// What GetChangemarkInfo answers of a changemark.
struct ChangemarkInfo {
  DLString title;
  DLString comment;
  DLString state;
  DLString category;
  DLColor stateColor;
  DLString hyperlink;
  DLString author;
  int32_t time = 0;
  // Made by the markup document's own author (when the document tells its own apart).
  bool own = false;
};

// What a markup tool that adds a changemark together with another markup hands the application
// while the changemark's note is pending: it hears when it becomes the target, when the note
// was filled in and when the changemark was deleted instead.
class IPendingChangemarkTarget {
 public:
  enum Notice : int { kNoticeBecameTarget = 19, kNoticeNoteUpdated = 20 };
  virtual void OnPendingNotice(int notice, int32_t id) = 0;
  virtual void OnPendingChangemarkDeleted(int32_t id) = 0;

 protected:
  ~IPendingChangemarkTarget() = default;
};

class CRedlineableDisplayListApp : public CDisplayListApp, public IRedlineableDisplayListApp {
 public:
  struct ChangemarkEntry {
    ZODRedlineDocument* document = nullptr;  // not owned
    GUID guid{};
    int32_t value = 0;
  };
  // Host events.
  enum Event : int {
    kEventChangemarksChanged = 4,
    kEventMarkupEditOn = 7,
    kEventMarkupEditOff = 8,
    kEventChangemarkAdded = 24,
    kEventChangemarkRemoved = 25,
    kEventMarkupGuid = 29,
  };

  CRedlineableDisplayListApp* GetRedlineableApp() override { return this; }
  // As the base; then, when macros are loaded, the markup defaults from the settings.
  void Attach(CDLUICallback* callback, bool loadMacros) override;
  // The markup defaults into the settings section "RedlineOptions", when macros are loaded.
  void SaveDefaults() override;
  void LoadDefaults() override;
  // Reports the change of state (event 7 on, 8 off, with the parameter) once.
  void SetMarkupEditState(bool editing, int32_t parameter) override;
  bool GetMarkupEditState() const { return markupEditState_; }

  // --- Changemarks; an index outside the list resolves to nothing ---
  // Appends unless the GUID is listed; the new entry becomes current (events 4 and 24).
  void AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) override;
  // Removes the first entry with the GUID (events 4 and 25); the current one stays current
  // when it is still listed, else the last one is.
  void RemoveChangemark(const GUID* guid) override;
  int FindChangemark(const GUID* guid) override;
  void SetChangemarkSource(int index, ZODRedlineDocument* document) override;
  void SetChangemarkValue(int index, int32_t value) override;
  void ReplaceChangemarkGuid(const GUID* oldGuid, const GUID* newGuid) override;
  int GetChangemarkCount() const { return static_cast<int>(changemarks_.size()); }
  int GetCurrentChangemark() const { return currentChangemark_; }
  void SetCurrentChangemark(int index) { currentChangemark_ = index; }
  CRedlineElement* GetChangemarkElement(int index) const;
  ZODRedlineDocument* GetChangemarkDocument(int index) const;
  bool GetChangemarkGuid(int index, GUID* out) const;
  // Deletes the changemark markup of the entry and the pending markup, and discards an open
  // changemark group; the pending target hears of it, and nothing is pending afterwards.
  void DeleteChangemark(int index);
  void BeginChangemarkGroup(ZODRedlineDocument* document, int page, IRedlineEventView* view) override;
  void SetChangemarkSubject(CRedlineElement* markup) override { SetPendingElement(markup); }
  void AbandonChangemarkGroup(int index) override { DeleteChangemark(index); }
  bool GetChangemarkInfo(int index, ChangemarkInfo& out) const;
  // A just-made changemark takes the note directly (event 29 with its GUID); another one
  // through an undo event for the view that shows it, when one is given. An open changemark
  // group closes. The pending target hears of it, and nothing is pending afterwards.
  void UpdateChangemarkNote(int index, const ChangemarkNoteFields& fields, IRedlineEventView* view);
  // The markup made together with a pending changemark, kept by its GUID and document (null:
  // none).
  void SetPendingElement(CRedlineElement* element);
  CRedlineElement* GetPendingElement() const;
  // The target told notice 19 with the id at once (when not null).
  void SetPendingTarget(IPendingChangemarkTarget* target, int32_t id);
  const std::vector<ChangemarkEntry>& GetChangemarks() const { return changemarks_; }
  int32_t NextChangemarkNumber() override { return changemarkCounter_++; }
  void ResetChangemarkNumber() { changemarkCounter_ = 1; }
  void SetChangemarkNumber(int32_t value) { changemarkCounter_ = value; }
  int32_t GetChangemarkNumber() const { return changemarkCounter_; }
  // The host edits text markups in a dialog of its own: the text tool hands each text over to
  // it (EditMarkupText of the UI callback) instead of taking the typing itself.
  bool GetEditTextInHostDialog() const { return editTextInHostDialog_; }
  void SetEditTextInHostDialog(bool on) { editTextInHostDialog_ = on; }
  // Whether the host reviews in collaboration with others; it only keeps the host's choice.
  bool GetCollaborationMode() const { return collaborationMode_; }
  void SetCollaborationMode(bool on) { collaborationMode_ = on; }
  bool GetChangemarkFlag() const { return changemarkFlag_; }
  void SetChangemarkFlag(bool flag) { changemarkFlag_ = flag; }

  // The markup documents tell the host of their changes through the callback the host attached.
  CDLUICallback* GetHostCallback() override { return GetUICallback(); }

  // --- The defaults for new markups ---
  const CRedlineElementProperties* GetMarkupDefaults() override { return &markupDefaults_; }
  CRedlineElementProperties& MarkupDefaults() { return markupDefaults_; }

  // The three overlay images of the host (PNG blocks from the UI callback), asked for on each
  // request until they decode: 0 the changemark note, 1 its frame, 2 its highlighted frame.
  CColorRasterImage* GetOverlayImage(int index);
  bool HasOverlayImages();
  bool HasChangemarkImages() override { return HasOverlayImages(); }
  CColorRasterImage* GetChangemarkIcon() override { return GetOverlayImage(0); }
  CColorRasterImage* GetChangemarkOverlay() override { return GetOverlayImage(1); }
  CColorRasterImage* GetChangemarkHighlightOverlay() override { return GetOverlayImage(2); }

  // The host's busy pictures (0 a page that failed, 1 a page being drawn, 2 and 3 the entries
  // of the two documents in the compare strip) and its pointer picture, asked for on each
  // request until the host supplies them; null before, and for a block that did not decode.
  CColorRasterImage* GetBusyImage(int index);
  bool HasBusyImages();
  CColorRasterImage* GetPointerImage();

  // The markup model's importers are the application's importer libraries (the application's
  // own forms stay callable).
  using CDisplayListApp::ImportVOMarkup;
  bool ImportAVMarkup(const char16_t* sourcePath, const char16_t* markupPath, int32_t pageCount,
                      const double* pageExtents, const char16_t* outputPath) override {
    return CDisplayListApp::ImportAVMarkup(sourcePath, markupPath, pageCount, pageExtents, outputPath);
  }
  bool ImportXFDFMarkup(const char16_t* markupPath, const char16_t* outputPath) override {
    return CDisplayListApp::ImportXFDFMarkup(markupPath, outputPath);
  }
  bool ImportVOMarkup(const char16_t* markupPath, const char16_t* outputPath, bool isDrawing,
                      const std::vector<DLRect>& pages) override {
    const VOPageRectangles rectangles{static_cast<int32_t>(pages.size()), pages.data()};
    return CDisplayListApp::ImportVOMarkup(markupPath, outputPath, isDrawing ? 1 : 0, &rectangles);
  }

 private:
  const ChangemarkEntry* EntryAt(int index) const;
  void Notify(int code, intptr_t parameter);
  void LoadOverlayImages();
  void LoadBusyImages();
  void ClearPending();

  std::vector<ChangemarkEntry> changemarks_;
  int currentChangemark_ = -1;
  int32_t changemarkCounter_ = 1;
  CRedlineElementProperties markupDefaults_;
  bool changemarkFlag_ = false;
  bool collaborationMode_ = false;
  bool editTextInHostDialog_ = false;
  bool markupEditState_ = false;
  std::array<CColorRasterImage, 3> overlayImages_;
  bool overlayImagesLoaded_ = false;
  ZODRedlineDocument* pendingDocument_ = nullptr;  // not owned
  GUID pendingGuid_{};
  IPendingChangemarkTarget* pendingTarget_ = nullptr;  // not owned
  int32_t pendingTargetId_ = -1;
  // The changemark group open in a document (not owned), on its page, for its view.
  ZODRedlineDocument* groupDocument_ = nullptr;
  int groupPage_ = 0;
  IRedlineEventView* groupView_ = nullptr;
  bool busyImagesLoaded_ = false;
  std::array<CColorRasterImage, 4> busyImages_;
  bool pointerImageLoaded_ = false;
  CColorRasterImage pointerImage_;
};

}  // namespace OXU
