// The markups of one page of a markup document: its authors, the rectangle of the page the
// markups were made on, and the matrix from stored markup coordinates to page coordinates with
// how it is found (normalised coordinates, or a driver's mapping). Until the page is bound to
// its base page (ZODRedlineDocument::CheckCompatibility) the matrix is not computed; binding
// bakes it into the markups and moves markups that lie a whole page away back onto the page.
#pragma once

#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "geometry/DLMatrix.h"
#include "markup/model/CRedlineElementCollection.h"
#include "markup/model/ZODRedlineAuthor.h"

struct OXU_FILE;

namespace OXU {

class CTokenList;
class CXMLElement;
class ZODRedlineDocument;
class ZODRenderer;

// The page rectangle in world units: origin, width and height. Markup sizes are relative to
// the height (a line width of 1 is a sixtieth of it).
struct RedlinePageExtents {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 1.0f;
};

class ZODRedlinePage {
 public:
  using AuthorList = std::vector<std::unique_ptr<ZODRedlineAuthor>>;

  // Pages are made by their document, which gives the index.
  ZODRedlinePage(ZODRedlineDocument* document, int index) : document_(document), pageIndex_(index) {}
  ZODRedlinePage(const ZODRedlinePage&) = delete;
  ZODRedlinePage& operator=(const ZODRedlinePage&) = delete;
  virtual ~ZODRedlinePage();

  // The "Page" element's content: "NDC" or "DriverFormatVersion", the rectangle ("left",
  // "bottom", "right", "top"; one without area is ignored) and the "AuthorList". The first
  // author that fails ends the read with false; what was read stays.
  virtual bool ReadXml(const CXMLElement& page, std::vector<GUID>* guidsOut);
  // Normalises first when asked. Authors with nothing visible are left out.
  virtual void WriteXml(CXMLElement& page, const std::vector<GUID>* guidFilter, bool normalise);
  // A "PAGE" group of the older text format: each record of its "PAGE_DATA" read by the
  // author it names (the records of a "GROUP" without author each by their own). The result
  // is the last record's; false without "PAGE_DATA".
  virtual bool ReadLegacy(CTokenList& page, int flavour, std::vector<GUID>* guidsOut);
  virtual void WriteDxf(OXU_FILE* file, const DLString& layerPrefix) const;
  // The drawing passes of every author in list order.
  virtual void DrawOpenShapes(ZODRenderer& renderer);
  virtual void DrawClosedShapes(ZODRenderer& renderer);
  virtual void DrawMarks(ZODRenderer& renderer);

  // --- Authors ---
  // The first author of that name (without regard to case); a new one at the end otherwise.
  ZODRedlineAuthor* FindOrAddAuthor(const DLString& name);
  // The author whose list holds the markup, or null.
  ZODRedlineAuthor* FindAuthorOfElement(const CRedlineElement* element) const;
  // The common properties of the selected markups of the author (made when missing).
  bool GetSelectionProperties(const DLString& name, RedlineSelectionProperties& out);
  const AuthorList& GetAuthors() const { return authors_; }
  // Hands the author list out, and takes one back (author merges of the document).
  AuthorList TakeAuthors() {
    AuthorList taken;
    taken.swap(authors_);
    NoteMarkupPlacementChanged();
    return taken;
  }
  void SetAuthors(AuthorList authors) {
    authors_ = std::move(authors);
    NoteMarkupPlacementChanged();
  }

  // --- The matrix and the binding to the base page ---
  // Identity until the base page is known; then a driver mapping, or the map from normalised
  // coordinates onto the rectangle.
  void ComputeTransform();
  void SetMatrix(const DLMatrix& matrix) { matrix_ = matrix; }
  const DLMatrix& GetMatrix() const { return matrix_; }
  // Maps the markups into coordinates normalised to the rectangle; false without area.
  bool Normalize();
  // Every author maps its markups through the matrix (with apply).
  void BakeTransform(bool apply);
  // Once the base page is known: bakes a pending matrix, then (once, when allowed) moves the
  // markups by a page width or height when they lie beyond the page.
  void FitToPage();
  // Takes the markups of another page, to one author of that name or author by author; a page
  // not bound yet takes the other's rectangle and binding. True when any markup came.
  bool MergeFrom(ZODRedlinePage& other, bool toOneAuthor, const DLString& authorName);

  // --- Over every author ---
  // With all, every list entry; else the visible markups.
  int CountElements(bool all) const;
  void CollectHyperlinkAreas(std::vector<RedlineHyperlinkArea>& out) const;
  void RenewGuids();
  bool CollectColours(RedlineColorSet& colours) const;
  // The redaction ranges of the author of that name that match the application's markup
  // defaults.
  void CollectMatchingBlockoutRanges(std::vector<int32_t>& ranges, const DLString& authorName) const;

  // --- Fields ---
  ZODRedlineDocument* GetRedlineDocument() const { return document_; }
  int GetPageIndex() const { return pageIndex_; }
  void SetPageIndex(int index) { pageIndex_ = index; }
  RedlinePageExtents GetExtents() const { return {left_, bottom_, width_, height_}; }
  void SetExtents(float left, float bottom, float width, float height);
  float GetScaleToInches() const { return scaleToInches_; }
  void SetScaleToInches(float scale) { scaleToInches_ = scale; }
  bool IsBasePageKnown() const { return basePageKnown_; }
  void SetBasePageKnown(bool known) { basePageKnown_ = known; }
  bool IsTransformPending() const { return transformPending_; }
  void SetTransformPending(bool pending) { transformPending_ = pending; }
  bool IsFitted() const { return fitted_; }
  void SetFitAllowed(bool allowed) { fitAllowed_ = allowed; }
  int GetDriverFormatVersion() const { return driverFormatVersion_; }
  void SetDriverFormatVersion(int version) { driverFormatVersion_ = version; }
  const DLString& GetDriverName() const { return driverName_; }
  bool IsNormalised() const { return normalised_; }
  void SetNormalised(bool normalised) { normalised_ = normalised; }
  int GetTargetPageOffset() const { return targetPageOffset_; }
  void SetTargetPageOffset(int offset) { targetPageOffset_ = offset; }
  // Positive while the page takes markups whose GUID is already held by giving them new ones
  // (reading copies of markups back in); 0 or less otherwise.
  int GetGuidRenewalCount() const { return guidRenewalCount_; }
  void SetGuidRenewalCount(int count) { guidRenewalCount_ = count; }

 private:
  AuthorList authors_;
  ZODRedlineDocument* document_;
  int pageIndex_;
  float height_ = 1.0f;
  float width_ = 0.0f;
  float scaleToInches_ = 0.0f;
  float left_ = 0.0f;
  float bottom_ = 0.0f;
  DLMatrix matrix_;
  bool transformPending_ = false;
  bool basePageKnown_ = false;
  bool fitted_ = false;
  bool fitAllowed_ = false;
  int driverFormatVersion_ = -1;
  DLString driverName_;
  bool normalised_ = false;
  int targetPageOffset_ = 0;
  int guidRenewalCount_ = 0;
};

}  // namespace OXU
