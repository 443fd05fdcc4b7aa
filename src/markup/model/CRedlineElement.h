// The base of every markup entity (line, text, cloud, stamp, blockout, measurement,
// changemark and the rest; type ids 1 to 30, RedlineElementTypes.h).
//
// A markup holds its points in its own coordinates with a matrix to the page (world), its
// property set with the mask of the properties that apply to its type, its identity (GUID,
// type, sequence number within its author's collection), its page and author (never owned),
// time stamps, its states (deleted, suppressed, selected, registered, detached), the caches of
// measured length and area, a stored view with its layer table, and a metadata XML element
// that travels through files unchanged. The stored view, the view matrices of the last drawing
// and the metadata are made when first set: most markups never have them, and a long
// redaction job keeps a markup for every hit.
//
// Everything that views, tools, undo events, readers, writers and exporters do with a markup
// goes through its virtual operations; the base behaviour is what a type gets when it does not
// override one. Registration enters the markup into the element managers of the markup host of
// the base document, found through page -> markup document -> host; every state change that a
// user makes (delete, move, resize, rotate, matrix, comment, hyperlink, blockout colour and
// edge, measure category) is written to the activity log around the change.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/CopyOnWrite.h"
#include "foundation/DLString.h"
#include "foundation/OnDemand.h"
#include "foundation/XMLElement.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "geometry/DLVector.h"
#include "markup/model/RedlineElementProperties.h"
#include "platform/wintypes.h"
#include "render/ZODColorSet.h"
#include "render/ZODLayerVisibilityTable.h"
#include "render/ZODViewState.h"

struct OXU_FILE;

namespace OXU {

class CMeasureCategory;
class CRedlineElementCollection;
class ILegacyMarkupRecord;
class IRedlineableDisplayListApp;
class IRedlineableDocument;
class ZODRedlineAuthor;
class ZODRedlineDocument;
class ZODRedlinePage;
class ZODRenderer;

// The colours a page's markups use, for exporters that build palettes.
using RedlineColorSet = ZODColorSet;

// A hyperlink area of a page: the markup's world bounds and its hyperlink.
struct RedlineHyperlinkArea {
  DLRect bounds;
  bool valid = true;
  DLString hyperlink;
};

// Changes a text it is handed, and answers whether it did.
using MarkupTextRewrite = std::function<bool(DLString&)>;

// The values a measurement markup reports to the measurement panels.
struct RedlineMeasureValues {
  double values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int32_t count = 0;
};

// Four device points: a text markup's frame corners.
struct RedlineFrameCorners {
  DLPoint corners[4];
};

class CRedlineElement {
 public:
  CRedlineElement(const CRedlineElement&) = delete;
  CRedlineElement& operator=(const CRedlineElement&) = delete;
  // Frees points, strings and tables; does not unregister (the collection does that first).
  virtual ~CRedlineElement();

  // The properties that apply to a type id: the mask table of the type registry; 0 for ids
  // outside 1 to 30.
  static PropertyMask PropertyMaskForType(int32_t typeId);

  // --- Life cycle and registration ---
  // Frees the point array, leaves the measure category's list, resets the matrix.
  virtual void Reset();
  // Enters the markup into the host's managers unless `detached` (see RegisterNow); a GUID
  // held by another markup is resolved by the documents' editability and renewal settings.
  virtual void Register(bool detached);
  virtual void Unregister();
  // Registration without changing the detached flag.
  void RegisterNow();

  // --- Bounds ---
  // The device rectangle of the last drawing.
  virtual RECT GetBounds() const { return deviceBounds_; }
  // World bounds of the points widened by the drawn line width.
  virtual void ComputeBounds(DLRect& bounds);
  // The bounds that position ordering compares.
  virtual void ComputeOrderBounds(DLRect& bounds) { ComputeBounds(bounds); }
  virtual void SetOwner(ZODRedlinePage* page) { page_ = page; }
  virtual void SetAuthor(ZODRedlineAuthor* author) { author_ = author; }
  // Grows the rectangle by the world points; `started` says whether it holds anything yet.
  virtual void ExtendWorldBounds(DLRect& bounds, bool& started);

  // --- Properties (stored without any check of the mask) ---
  virtual float GetLineWidth() const { return properties_.Get().LineWidth; }
  virtual RedlineLineStyle GetLineStyle() const { return properties_.Get().LineStyle; }
  virtual const DLColor* GetColor() const { return &properties_.Get().Color; }
  virtual const DLColor* GetSecondaryColor() const { return &properties_.Get().SecondaryColor; }
  virtual const DLColor* GetBlockoutColor() const { return &properties_.Get().BlockoutColor; }
  virtual bool GetBlockoutEdge() const { return properties_.Get().BlockoutEdge; }
  virtual RedlineDrawStyle GetDrawStyle() const { return properties_.Get().DrawStyle; }
  virtual float GetFontSize() const { return properties_.Get().FontSize; }
  virtual bool GetItalic() const { return properties_.Get().Italic; }
  virtual bool GetUnderline() const { return properties_.Get().Underline; }
  virtual bool GetBold() const { return properties_.Get().Bold; }
  virtual RedlineOpaqueMode GetOpaque() const { return properties_.Get().Opaque; }
  virtual const DLString& GetFontName() const { return properties_.Get().FontName; }
  virtual const DLString& GetHyperlink() const { return properties_.Get().Hyperlink; }
  virtual const DLString& GetComment() const { return properties_.Get().Comment; }
  virtual bool GetHasArrow1() const { return properties_.Get().HasArrow1; }
  virtual RedlineArrowType GetArrow1Type() const { return properties_.Get().Arrow1Type; }
  virtual float GetArrow1Width() const { return properties_.Get().Arrow1Width; }
  virtual float GetArrow1Length() const { return properties_.Get().Arrow1Length; }
  virtual bool GetHasArrow2() const { return properties_.Get().HasArrow2; }
  virtual RedlineArrowType GetArrow2Type() const { return properties_.Get().Arrow2Type; }
  virtual float GetArrow2Width() const { return properties_.Get().Arrow2Width; }
  virtual float GetArrow2Length() const { return properties_.Get().Arrow2Length; }
  virtual const DLString& GetMeasureCategoryGuid() const { return properties_.Get().MeasureCategoryGuid; }
  virtual bool GetInvertMeasurements() const { return properties_.Get().InvertMeasurements; }
  virtual bool GetLeaderVisible() const { return properties_.Get().LeaderVisible; }
  virtual RedlineSignatureType GetSignatureType() const { return properties_.Get().SignatureType; }

  virtual void SetLineWidth(float value) { properties_.Edit().LineWidth = value; }
  virtual void SetLineStyle(RedlineLineStyle value) { properties_.Edit().LineStyle = value; }
  virtual void SetColor(DLColor value) { properties_.Edit().Color = value; }
  virtual void SetSecondaryColor(DLColor value) { properties_.Edit().SecondaryColor = value; }
  // Logged as "RedlineElement_SetBlockoutColor".
  virtual void SetBlockoutColor(DLColor value);
  // Logged as "RedlineElement_SetBlockoutEdge".
  virtual void SetBlockoutEdge(bool value);
  virtual void SetDrawStyle(RedlineDrawStyle value) { properties_.Edit().DrawStyle = value; }
  virtual void SetFontSize(float value) { properties_.Edit().FontSize = value; }
  virtual void SetItalic(bool value) { properties_.Edit().Italic = value; }
  virtual void SetUnderline(bool value) { properties_.Edit().Underline = value; }
  virtual void SetBold(bool value) { properties_.Edit().Bold = value; }
  virtual void SetOpaque(RedlineOpaqueMode value) { properties_.Edit().Opaque = value; }
  virtual void SetFontName(const DLString& value) { properties_.Edit().FontName = value; }
  // Logged as "RedlineElement_SetHyperlink".
  virtual void SetHyperlink(const DLString& value);
  // Logged as "RedlineElement_SetComment".
  virtual void SetComment(const DLString& value);
  virtual void SetHasArrow1(bool value) { properties_.Edit().HasArrow1 = value; }
  virtual void SetArrow1Type(RedlineArrowType value) { properties_.Edit().Arrow1Type = value; }
  virtual void SetArrow1Width(float value) { properties_.Edit().Arrow1Width = value; }
  virtual void SetArrow1Length(float value) { properties_.Edit().Arrow1Length = value; }
  virtual void SetHasArrow2(bool value) { properties_.Edit().HasArrow2 = value; }
  virtual void SetArrow2Type(RedlineArrowType value) { properties_.Edit().Arrow2Type = value; }
  virtual void SetArrow2Width(float value) { properties_.Edit().Arrow2Width = value; }
  virtual void SetArrow2Length(float value) { properties_.Edit().Arrow2Length = value; }
  // Logged as "RedlineElement_SetMeasureCategory".
  virtual void SetMeasureCategoryGuid(const DLString& value);
  // These three invalidate the measurement caches.
  virtual void SetInvertMeasurements(bool value);
  virtual void SetLeaderVisible(bool value);
  virtual void SetSignatureType(RedlineSignatureType value);

  // The markup's own set (not a copy).
  virtual CRedlineElementProperties* GetProperties() { return &properties_.Edit(); }
  virtual const CRedlineElementProperties* GetProperties() const { return &properties_.Get(); }
  virtual void SetProperties(const CRedlineElementProperties& properties) { properties_.Edit() = properties; }
  // Takes the property set the last markup handed over when it holds the same values, so
  // that both share one set until either changes it; otherwise hands over its own. A job that
  // makes many markups alike (a redaction's blockouts) keeps one set for all of them.
  void SharePropertiesWhenSame(CopyOnWrite<CRedlineElementProperties>& handedOver);
  virtual bool GetAuxFlag() const { return auxFlag_; }
  virtual void SetAuxFlag(bool value) { auxFlag_ = value; }
  // Ties document-held resources (raster images) to the markup.
  virtual void BindDocumentResources() {}

  // --- States ---
  virtual bool IsDeleted() const { return deleted_; }
  // Both stay registered; a changemark leaves and rejoins the application's list.
  virtual void Delete();
  virtual void UnDelete();
  virtual bool IsSuppressed() const { return suppressed_; }
  // Sets the markup aside (unregistered) while another one holds its GUID.
  virtual void Suppress();
  virtual void Unsuppress();
  // Editable, and made by the document's current author; a hidden measure category makes
  // its markups unselectable.
  virtual bool IsSelectable() const;
  virtual bool IsSelected() const { return selected_; }
  virtual void Select() { selected_ = true; }
  virtual void Deselect() { selected_ = false; }
  // Has an author and a page of an editable document, and is neither deleted nor suppressed.
  virtual bool IsEditable() const;
  // Hide areas are drawn in a pass of their own before the other markups.
  virtual bool IsDrawnAsMarkup() const { return true; }
  virtual bool IsHideArea() const { return false; }
  // Copies the renderer's background back over the markup's last drawing.
  virtual void RestoreBackground(ZODRenderer& renderer);
  virtual bool IsHidden() const { return IsDeleted(); }
  // A full copy through CopyBaseTo: no page, author, GUID or registration.
  virtual std::unique_ptr<CRedlineElement> Clone() const;

  // --- Points (element coordinates) ---
  virtual int GetPointCount() const { return pointCount_; }
  // A first array of 10 points; nothing when one exists.
  virtual void InitPoints();
  // Appends; a full array grows by 10 points.
  virtual void AddPoint(const DLPoint& point);
  // With doIt, drops every point within 1e-6 in x and y of the one before it.
  virtual void RemoveConsecutiveDuplicatePoints(bool doIt);
  // Drops the last point while more than two remain; answers the count.
  virtual int RemoveLastPoint();
  virtual void ClearPoints() { pointCount_ = 0; }
  // The bounds of the world points; untouched without points.
  virtual void ComputeWorldBounds(DLRect& bounds);
  // The matrix edits: each is logged and changes ElementToWorld.
  virtual void Move(float dx, float dy);
  // Scales the world image about the anchor by |axis| along the axis and by |cross| across it.
  virtual void Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross);
  // Turns the world image counter-clockwise about the centre.
  virtual void Rotate(const DLPoint& centre, float radians);
  // Places a point at a world position; other indexes change nothing.
  virtual void MovePoint(const DLPoint& world, int index);
  // The world position of a point; false for an index outside the list.
  virtual bool GetPoint(DLPoint& out, int index) const;
  // Writes the interactive frame of the markup (text markups); base: nothing.
  virtual void DrawInteractive(RedlineFrameCorners& /*out*/, const DLMatrix* /*view*/) {}
  virtual bool CanEditPoints() const { return true; }
  virtual bool CanResize() const { return true; }
  virtual bool CanResizeFreely() const { return true; }
  virtual bool CanRotate() const { return true; }
  virtual bool HasAnchorGrip() const { return false; }
  virtual bool HasExtentGrip() const { return false; }
  virtual bool IsLeaderShown() const { return false; }
  virtual bool SupportsLeader() const { return false; }
  virtual void GetAnchorGripPoint(DLPoint& /*out*/) const {}
  virtual float GetGripDistance(float /*x*/, float /*y*/) const { return 0.0f; }
  // The world position of the measurement label.
  virtual void GetLeaderPoint(DLPoint& out) const;
  // True when the device bounds of the last drawing lie inside the rectangle.
  virtual bool IsInsideRect(int left, int top, int right, int bottom) const;

  // --- Files ---
  // Reads a record of the older text format; false for types that have none.
  virtual bool ReadMrk(ILegacyMarkupRecord& /*record*/, int /*flavour*/) { return false; }
  // The markup's XML element: the common attributes and children (XmlRead answers whether the
  // markup is usable); types read and write their own content after them.
  virtual bool XmlRead(const CXMLElement& element);
  // Appends the markup's XML element as the last child of `parent`.
  virtual void XmlWrite(CXMLElement& parent) const;
  // Writes the markup's DXF entities on the layer; types without entities write nothing.
  virtual void WriteDxf(OXU_FILE* /*file*/, const DLString& /*layerName*/) const {}
  // The world points as one entity: SOLIDs when drawn solid, else a POLYLINE (closed as the
  // markup is).
  void WriteDxfPoints(OXU_FILE* file, const DLString& layerName) const;

  // --- Drawing ---
  // Remembers the view's matrices and pushes ElementToWorld (stamps place their contents
  // themselves and keep the pen scale).
  virtual void BeginRender(ZODRenderer& renderer);
  virtual void Draw(ZODRenderer* /*renderer*/, float /*scale*/) {}
  virtual void EndRender(ZODRenderer& renderer);
  // Pen width, caps, joins, line-style scaling, colour and line style for the markup.
  virtual void SetupRenderer(ZODRenderer& renderer, float zoom);
  virtual DLMatrix* GetElementToWorldMatrix() { return &elementToWorld_.Edit(); }
  virtual const DLMatrix* GetElementToWorldMatrix() const { return &elementToWorld_.Get(); }
  // Logged with the old and the new matrix.
  virtual void SetElementToWorldMatrix(const DLMatrix& matrix);

  // --- The older text format's units ---
  // Maps points from the page's legacy units to world units in place; answers the count.
  virtual int MrkToWorldPointArray(DLPoint* points, int count);
  virtual void MrkToWorldPoints();
  virtual void MrkToWorldRect(DLRect& rect);
  // "EXT": x1 y1 x2 y2 as a rectangle; false and unchanged without it.
  virtual bool ReadMrkExtents(ILegacyMarkupRecord& record, DLRect& out, bool flag);

  // --- Collections over a page ---
  virtual void CollectHyperlinks(std::vector<RedlineHyperlinkArea>& out);
  // Burns the markup into the page (blockouts); false when it could not.
  virtual bool ApplyRedaction(int /*pageIndex*/) { return true; }
  virtual void UpdatePeekThrough() {}
  // Font size and line width times the factor, through the virtual accessors.
  virtual void ScaleFontAndLine(float factor);
  virtual bool IsCopyable() const { return copyable_; }
  // Adds the colours the markup draws in; true when it draws a highlight instead.
  virtual bool CollectColors(RedlineColorSet& colors) const;
  virtual bool UsesHighlightFill() const { return false; }
  virtual bool HasTextContent() const { return false; }
  virtual void DrawTextOverlay(ZODRenderer* /*renderer*/) {}
  // Counts redaction reasons (blockouts and stamps).
  virtual void CollectReasons(std::map<DLString, int>& /*reasons*/) const {}
  // Hands each text the markup carries into an output to `rewrite`: its comment and hyperlink,
  // and what its kind adds (a note's title, comment, state and category, a reply and who wrote
  // it, a text markup's text, a stamp's texts, an instruction, a signer). What changed is kept
  // without an undo step or a log event: a burn rewrites them for an output, and gives them back
  // afterwards the same way. Whether any changed.
  virtual bool RewriteTexts(const MarkupTextRewrite& rewrite);
  // The text ranges (first and last character index) of the page that the markup covers.
  virtual void CollectCoveredText(std::vector<int32_t>& starts, std::vector<int32_t>& ends);

  // --- Measurement ---
  virtual CMeasureCategory* GetMeasureCategory() const { return measureCategory_; }
  virtual void ComputeLeaderPoints() {}
  virtual void SetLeaderPoint(const DLPoint& world);
  virtual void SetMeasureCategory(CMeasureCategory* category) { measureCategory_ = category; }
  virtual void InvalidateCache();
  virtual bool IsMeasurement() const { return false; }
  // Fills the measurement values record; false when the markup has none to give.
  virtual bool CollectMeasureValues(RedlineMeasureValues& /*values*/) { return false; }
  // True without a page, or when no point (element coordinates) lies on the page rectangle.
  virtual bool IsOutsidePage() const;
  virtual void SetTransientHighlight(bool value) { transientHighlight_ = value; }
  virtual bool HasTransientHighlight() const { return transientHighlight_; }

  // --- The stored view ---
  virtual void SetViewState(const ZODViewState& view) { storedView_.Edit().state = view; }
  virtual ZODViewState* GetViewStatePointer() { return &storedView_.Edit().state; }
  // Whether a view was ever stored (asking for the stored view above makes one).
  bool HasStoredView() const { return storedView_.IsMade(); }
  virtual void SetViewPage(int32_t page) { viewPage_ = page; }
  virtual int32_t GetViewPage() const { return viewPage_; }
  virtual void SetLayerVisibilityTable(const ZODLayerVisibilityTable& table) { storedView_.Edit().layers = table; }
  virtual ZODLayerVisibilityTable* GetLayerVisibilityTable() { return &storedView_.Edit().layers; }
  // The outline point nearest to the leader point (element coordinates).
  virtual void UpdateLeaderAnchor();
  virtual void RecomputeLength();
  virtual void RecomputeArea();
  virtual bool IsArea() const { return false; }
  // Attaches the markup to the document's category named by its category GUID (leaving the
  // one it had); an unknown GUID leaves it without a category.
  void BindMeasureCategory(ZODRedlineDocument* document);

  // --- Not virtual ---
  // Folds the markup into the common property values of a selection: `applicable` keeps the
  // properties every markup has (a filled shape has no line), `uniform` those whose values are
  // equal so far. The first markup writes its values; the measure category is told by the
  // attached category's name, else by the category GUID, and never counts as uniform across
  // markups with a category.
  struct CommonProperties {
    CRedlineElementProperties values;
    DLString measureCategory;
  };
  void AccumulateCommonProperties(CommonProperties& out, PropertyMask& uniform, PropertyMask& applicable,
                                  bool first) const;
  // The base part into a markup made by the same type's constructor.
  void CopyBaseTo(CRedlineElement& target) const;
  // Takes the other markup's matrix, properties, points and bounds; identity, owner and states
  // stay (the undo of an edit puts a markup's content back).
  void CopyFrom(const CRedlineElement& other);
  // Frees the point array (the blockout tool starts outlines over).
  void FreePoints();
  // Measured length and area in measurement units (0 while deleted) and their display texts.
  double GetLength();
  double GetArea();
  const DLString& GetLengthText();
  const DLString& GetAreaText(bool& unset);

  // Replaces the GUID, keeping the former one; a registered markup is re-keyed in the host.
  void SetGuid(const GUID* guid);
  // The collection whose list holds the markup, told of each change of its GUID (set by the
  // collection).
  void SetIndexingCollection(CRedlineElementCollection* collection) { indexingCollection_ = collection; }
  const GUID& GetGuid() const { return guid_; }
  const GUID& GetFormerGuid() const { return formerGuid_; }
  int32_t GetTypeId() const { return typeId_; }
  const DLString& GetTypeName() const { return *typeName_; }
  PropertyMask GetMask() const { return mask_; }
  int32_t GetSequenceId() const { return sequenceId_; }
  void SetSequenceId(int32_t id) { sequenceId_ = id; }
  ZODRedlinePage* GetPage() const { return page_; }
  ZODRedlineAuthor* GetAuthor() const { return author_; }
  int32_t GetCreationTime() const { return creationTime_; }
  void SetCreationTime(int32_t time) { creationTime_ = time; }
  int32_t GetModificationTime() const { return modificationTime_; }
  void SetModificationTime(int32_t time) { modificationTime_ = time; }
  bool IsRegistered() const { return registered_; }
  bool IsDetached() const { return detached_; }
  bool IsClosed() const { return closed_; }
  // Points in element coordinates; null when no array exists.
  const DLPoint* GetPoints() const { return points_.get(); }
  int GetPointCapacity() const { return pointCapacity_; }
  const CXMLElement& GetMetadata() const { return metadata_.Get(); }
  CXMLElement& GetMetadata() { return metadata_.Edit(); }
  double GetMeasureScale() const { return measureScale_; }
  void SetMeasureScale(double scale) { measureScale_ = scale; }
  const DLPoint& GetLeaderAnchor() const { return leaderAnchor_; }
  const DLMatrix& GetLastViewMatrix() const { return lastView_.Get().pageToDevice; }
  const DLMatrix& GetLastViewMatrix2() const { return lastView_.Get().deviceToPage; }
  void SetDeviceBounds(const RECT& bounds) { deviceBounds_ = bounds; }
  // The markup document of the page, or null.
  ZODRedlineDocument* GetRedlineDocument() const;
  // The property values as the (virtual) getters answer them.
  CRedlineElementProperties GetPropertiesThroughGetters() const;

  // --- The common XML layer (RedlineElementXml.cpp) ---
  // Names the element after the type and writes the common attributes and "Metadata".
  void WriteXmlAttributes(CXMLElement& element) const;
  void WriteXmlMetadata(CXMLElement& element) const;
  // "PointList" with plain coordinates, through ElementToWorld when asked.
  void WriteXmlPointList(CXMLElement& parent, bool throughMatrix) const;
  void WriteXmlMatrix(CXMLElement& parent) const;
  // Names the given element "Viewstate" and fills it with the stored view.
  void WriteXmlViewState(CXMLElement& viewstate) const;
  // Sets every property of the mask through the setters and copies "Metadata".
  void ReadXmlAttributes(const CXMLElement& element);
  void ReadXmlPointList(const CXMLElement& element);
  void ReadXmlMatrix(const CXMLElement& element);
  void ReadXmlViewState(const CXMLElement& viewstate);
  // The older corner form of the stored view.
  void ReadXmlViewport(const CXMLElement& viewport);

  // --- What notes with a conversation share (CRedlineElementConversation.cpp) ---
  // With a fit-width stored view, anchors it vertically at the mean y of the points.
  void AnchorFitWidthView();
  // Tells the host of the markup document's application that a conversation changed; missing
  // links skip it.
  void NotifyConversationHost(int eventCode) const;
  // The stored view from "Viewport", else "Viewstate"; answers false when there is neither
  // (the stored view's page then becomes the markup page's index).
  bool ReadXmlStoredView(const CXMLElement& element);
  // "ConversationGuid", trimmed: set only from exactly 32 hexadecimal digits.
  static void ReadXmlConversationGuid(const CXMLElement& element, GUID& guid);
  // Appends unit by unit; a line feed not preceded by a carriage return gets one, and one that
  // opens the text too when breakAtStart.
  static void AppendWithCRLF(DLString& target, const DLString& text, bool breakAtStart);

  // --- The common legacy layer (RedlineElementLegacy.cpp) ---
  // Time and the common properties of the mask that the record gives.
  void ReadMrkAttributes(ILegacyMarkupRecord& record);
  // "PTS", or a closed rectangle inside "EXT" (legacy units; MrkToWorldPoints maps them).
  void ReadMrkPoints(ILegacyMarkupRecord& record, bool flag);

 protected:
  // Types set their id, name and mask (from the id) in their constructors.
  CRedlineElement(int32_t typeId, const char16_t* typeName);
  // The id and name of a class built on another concrete class; with `ownMask` the mask is
  // computed again for the new id.
  void BecomeType(int32_t typeId, const char16_t* typeName, bool ownMask);
  // Replaces the point array by a copy of exactly these points.
  void SetPoints(const DLPoint* points, int count);
  // The markup page's height, 1.0 without a page.
  float GetPageHeight() const;
  // The changemark notices of registration (type 11 with an author and a redlineable
  // application).
  IRedlineableDisplayListApp* GetChangemarkRegistry() const;
  bool IsOwnChangemark() const;
  // Keeps the view's matrices as those of the last drawing.
  void RememberViewMatrices(const ZODViewState& view);

  // The stored view: changemarks, check views and signatures have one; other markups keep the
  // default until a file or a caller gives them one.
  struct StoredView {
    ZODViewState state;
    ZODLayerVisibilityTable layers;
  };
  // The view matrices of the last drawing (identity before the first).
  struct ViewMatrices {
    DLMatrix pageToDevice;
    DLMatrix deviceToPage;
  };

  OnDemand<DLMatrix> elementToWorld_;  // the identity until first set
  bool deleted_ = false;
  bool suppressed_ = false;
  bool selected_ = false;
  bool auxFlag_ = false;
  bool registered_ = false;
  int32_t typeId_ = 0;
  int32_t sequenceId_ = 0;
  RECT deviceBounds_{0, 0, 0, 0};
  CopyOnWrite<CRedlineElementProperties> properties_;
  PropertyMask mask_ = 0;
  ZODRedlinePage* page_ = nullptr;
  ZODRedlineAuthor* author_ = nullptr;
  int32_t creationTime_ = 0;
  int32_t modificationTime_ = 0;
  bool copyable_ = true;
  const DLString* typeName_ = nullptr;
  bool detached_ = false;
  OnDemand<CXMLElement> metadata_;
  bool closed_ = false;
  int32_t pointCapacity_ = 0;
  int32_t pointCount_ = 0;
  std::unique_ptr<DLPoint[]> points_;
  GUID guid_{};
  GUID formerGuid_{};
  OnDemand<ViewMatrices> lastView_;
  bool lengthDirty_ = true;
  bool areaDirty_ = true;
  double rawLength_ = 0.0;
  double rawArea_ = 0.0;
  double measureScale_ = 1.0;
  CMeasureCategory* measureCategory_ = nullptr;
  DLPoint leaderAnchor_;
  DLPoint leaderPoint_;
  DLString measureText_;
  bool lengthTextDirty_ = true;
  bool areaTextDirty_ = true;
  bool transientHighlight_ = false;
  OnDemand<StoredView> storedView_;
  int32_t viewPage_ = 0;

 private:
  // The host of the markup's document, or null when page, document or host is missing.
  IRedlineableDocument* GetHost() const;
  void ChangeMatrix(const DLMatrix& matrix);
  // What Reset and the destructor both let go: the point array and the measure category.
  void ReleasePointsAndCategory();
  // Every change of the GUID goes through here, so that the collection's index follows it.
  void ReplaceGuid(const GUID& guid);

  CRedlineElementCollection* indexingCollection_ = nullptr;
};

}  // namespace OXU
