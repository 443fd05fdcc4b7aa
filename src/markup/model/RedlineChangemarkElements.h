// Changemarks (review notes with a conversation) and their replies. Neither can be copied:
// a conversation belongs to one place. A reply names its changemark's conversation by GUID and
// may override the state and the category the conversation shows.
//
// A changemark's six points draw a note: p0 upper right, p1 upper left, p2 lower left, p3 on
// the lower edge at 0.8 of the width, p4 on the right edge 0.2 of the height up, p5 the inner
// corner of the fold. After an edit of its fields the note pulses: animation frames draw it
// twice its size, shrinking back over 20 frames.
#pragma once

#include <memory>

#include "geometry/DLColor.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineReplyElement.h"

namespace OXU {

class CChangemarkPrintReport;
class CDisplayListAppServices;

class CRedlineChangemarkElement : public CRedlineElement {
 public:
  static constexpr int kPulseFrames = 20;

  CRedlineChangemarkElement() : CRedlineElement(kRedlineChangemark, u"Changemark") {
    closed_ = true;
    copyable_ = false;
    transientHighlight_ = false;
  }

  void Reset() override;
  std::unique_ptr<CRedlineElement> Clone() const override { return nullptr; }
  bool CanEditPoints() const override { return false; }
  // The note: pulse, icon, number and (when printing) its report.
  void Draw(ZODRenderer* renderer, float scale) override;
  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;
  void SetViewState(const ZODViewState& view) override;
  bool CollectColors(RedlineColorSet& colors) const override;
  bool RewriteTexts(const MarkupTextRewrite& rewrite) override;
  // A record of the older text format: the note over the record's extents, its hyperlink and,
  // from its "BMRK" group, the stored view and the note's texts. `format` 2 gives the stored
  // view in the page's legacy units.
  bool ReadMrk(ILegacyMarkupRecord& record, int format) override;
  // After the points, the view read from a record becomes the stored view.
  void MrkToWorldPoints() override;
  // The note as SOLIDs with its title and comment as TEXT at its upper right corner.
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override;

  // Replaces the note's fields, starts the pulse and tells the host.
  void SetNoteFields(const DLString& title, const DLString& comment, const DLString& state,
                     const DLString& category, DLColor stateColor);
  void GetNoteFields(DLString& title, DLString& comment, DLString& state, DLString& category,
                     DLColor& stateColor) const;
  // The printed report of the changemark with its replies; null without an author or a host.
  std::unique_ptr<CChangemarkPrintReport> MakePrintReport(CDisplayListAppServices* app, int number) const;
  int GetPulseCounter() const { return pulse_; }
  // The note pulses again from its first frame.
  void RestartPulse() { pulse_ = 0; }

  DLString Title;
  // Line breaks are CR LF.
  DLString Comment;
  DLString State;
  DLColor StateColor{255, 255, 255};
  DLString Category;
  GUID ConversationGuid{};
  bool OldHyperlinkStyle = false;
  // Set while the note of a just-made changemark is first filled in: that filling is part of
  // its creation, not an undo step of its own.
  bool NewElement = false;

 private:
  // Scales the note about its centre while it pulses; answers the scale and takes one step.
  float PulseStep(ZODRenderer& renderer);
  void PushPulse(ZODRenderer& renderer, float k);
  void DrawOldHyperlinkStyle(ZODRenderer& renderer);
  void DrawNote(ZODRenderer& renderer);
  void DrawNoteShape(ZODRenderer& renderer);
  void DrawNotePictures(ZODRenderer& renderer, IRedlineableDisplayListApp& app);
  void AddPrintReport(ZODRenderer& renderer, int number);
  // Title and then Comment from the record's "DESC" groups.
  void ReadMrkDescriptions(ILegacyMarkupRecord& record);
  // The "-O" rotation and "-C" view rectangle of a "BMRK" text.
  void ReadMrkBookmark(const DLString& text, int format);

  // A view read from a record, waiting for the page's legacy units to be known.
  struct LegacyView {
    bool valid = false;
    bool inPageUnits = false;
    DLRect rect = DLRect::FromBounds(0, 0, 1, 1);
    float rotation = 0.0f;  // radians
  };
  LegacyView legacyView_;

  int pulse_ = kPulseFrames;
};

class CRedlineChangemarkReplyElement : public CRedlineReplyElement {
 public:
  // Host notice: a changemark's conversation changed.
  static constexpr int kConversationChangedEvent = 4;

  CRedlineChangemarkReplyElement()
      : CRedlineReplyElement(kRedlineChangemarkReply, u"ChangemarkReply", kConversationChangedEvent) {}

  bool XmlRead(const CXMLElement& element) override;
  void XmlWrite(CXMLElement& parent) const override;
  bool RewriteTexts(const MarkupTextRewrite& rewrite) override;

  // Empty: the reply leaves the state or the category as it was.
  DLString StateOverride;
  DLColor StateColorOverride{255, 255, 255};
  DLString CategoryOverride;
};

}  // namespace OXU
