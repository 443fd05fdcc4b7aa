// Links a loader describes by a place on a page or by a text shown there, and links the
// document lists for its pages: each becomes hyperlink records of the page being read.
#include <cmath>
#include <limits>

#include "displaylist/document/IDocLoadingInterface.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODTextSearchDocument.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "generator/GeneratorNumbers.h"
#include "generator/ZODGenerator.h"
#include "geometry/CPointList.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

constexpr int32_t kPageLinkKind = 2;
// Listed links are given in hundredths of an inch; pages count in twelfths of that.
constexpr float kListedLinkScale = 8.333333f;
// Put between the pieces of a link text, so a hit may have a blank or line break where the link
// text has none, and none where it has one.
constexpr const char16_t* kOptionalBlank = u"\\s?";
// Characters with a meaning of their own in an expression, which a link text means literally.
constexpr char16_t kEscaped[] = u"[^$.|+()*";

// The fifth point repeats the first, which closes the outline. The record points into the caller's
// points and strings, so these have to live until the insert returns.
void InsertLink(ZODPage& page, const DLPoint (&outline)[5], const DLString& text, const DLString& target,
                int32_t kind) {
  DLInsertHyperLink record{5, outline, text.GetData(), target.GetData(), kind};
  page.InsertRecordBeforeEnd(TypeCode::kHyperLink, &record);
}

}  // namespace

// Cuts the text into pieces, then joins them with the optional blank: "A (b" gives the pieces A, (
// and b, and the expression A\s?\(\s?b.
DLString ZODGenerator::LinkTextExpression(const DLString& text) {
  DLString compact(text);
  while (compact.Replace(u"  ", u"") > 0) {
  }
  // The characters that stay, a pair of backslashes counting as one.
  std::vector<DLString> pieces;
  const char16_t* p = compact.GetData();
  for (int i = 0; i < compact.GetLength(); ++i) {
    const char16_t c = p[i];
    if (iswspace(c)) continue;
    // The pair becomes one piece that already has the optional blank inside it; the extra step of
    // i keeps its second half from being added again.
    if (c == u'\\' && i + 1 < compact.GetLength() && p[i + 1] == u'\\') {
      pieces.emplace_back(u"\\\\\\s?\\\\");
      ++i;
    } else if (c == u'\\') {
      pieces.emplace_back(u"\\\\");
    } else if (c == u'?') {
      pieces.emplace_back(u"\\?");
    } else {
      pieces.emplace_back(&c, 1);
    }
  }
  DLString expression;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Nothing goes before the first piece or after the last, so a hit begins and ends on the
    // text's own characters.
    if (i > 0) expression += kOptionalBlank;
    DLString piece = pieces[i];
    // Backslashes and question marks were escaped above and are longer than one character by now;
    // the length test keeps them from being escaped twice.
    if (piece.GetLength() == 1 && std::u16string_view(kEscaped).find(piece.GetAt(0)) != std::u16string_view::npos)
      expression += u"\\";
    expression += piece;
  }
  return expression;
}

void ZODGenerator::AddLinkArea(int32_t page, int32_t kind, const DLString& text, const DLString& target,
                               const DLString& third, double x, double y, double width, double height) {
  linkAreas_.push_back(LinkArea{x, y, page, kind, text, target, third, width, height});
}

void ZODGenerator::AddSourceLinkArea(const DLString& file, int32_t page, int32_t kind, const DLString& text,
                                     const DLString& target, const DLString& third, double x, double y, double width,
                                     double height) {
  // The page is counted within the given file; the document turns it into its own page index.
  // Without a document the number stays as it is.
  const int resolved = document_ ? document_->GetDocumentPageIndex(file, page) : page;
  DLString linkTarget(target);
  if (resolved != page && kind == kPageLinkKind) {
    linkTarget.Empty();
    linkTarget.Format(u"%d", static_cast<int>(resolved + ParseLinkNumber(target)));
  }
  AddLinkArea(resolved, kind, text, linkTarget, third, x, y, width, height);
}

void ZODGenerator::CreateLinkAreas(int documentPage) {
  if (!currentPage_) return;
  DLString pageText;
  bool haveText = false;
  ZODTextSearchDocument search;
  for (const LinkArea& area : linkAreas_) {
    if (area.page != documentPage) continue;
    if (!currentPage_->HasExtents()) currentPage_->SetExtents(currentPage_->GetExtents());
    const DLRect extents = currentPage_->GetExtents();
    // The y fraction counts upwards and names the top edge, so the height is taken off below. On
    // extents 0 to 1000 by 0 to 800, an area at 0.25, 0.75 sized 0.5 by 0.25 spans 250 to 750
    // across and 600 down to 400.
    const double x = extents.minX + (extents.maxX - extents.minX) * area.x;
    const double y = extents.minY + (extents.maxY - extents.minY) * area.y;
    const double width = std::fabs(extents.maxX - extents.minX) * area.width;
    const double height = std::fabs(extents.maxY - extents.minY) * area.height;
    if (area.text.GetLength() == 0) {
      const float left = static_cast<float>(x);
      const float right = static_cast<float>(x + width);
      const float top = static_cast<float>(y);
      const float bottom = static_cast<float>(y - height);
      const DLPoint outline[5] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
      InsertLink(*currentPage_, outline, area.text, area.target, area.kind);
      continue;
    }
    // The page text is fetched once, and not at all when no area on this page has a text.
    if (!haveText) {
      currentPage_->GetText(pageText);
      haveText = true;
    }
    TextSearchQuery query;
    query.expressions.push_back(LinkTextExpression(area.text));
    // The hit nearest the area's corner, the first found among equally near ones.
    HitRecord best;
    // Stays infinite until a hit with a rectangle turns up, which the finite test after the loop
    // relies on to leave out areas whose text was not found.
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int from = 0;;) {
      query.startPosition = from;
      std::vector<HitRecord> hits;
      if (!search.FindText(query, hits, &pageText) || hits.empty()) break;
      const HitRecord& hit = hits.front();
      CPointList corners;
      if (currentPage_->GetTextRectangles(hit.start, hit.end, corners) > 0) {
        // Points 0 and 2 are opposite corners; min and max give the upper left one whichever way
        // the text runs. A hit 30 to the side and 40 above is 50 away.
        const double left = std::min(corners[0].x, corners[2].x);
        const double top = std::max(corners[0].y, corners[2].y);
        const double distance = std::sqrt((left - x) * (left - x) + (top - y) * (top - y));
        if (distance < bestDistance) {
          bestDistance = distance;
          best = hit;
        }
      }
      // Each round uses the first hit alone and starts the next search behind it, so the loop
      // moves on and overlapping matches are not tried.
      from = hit.end + 1;
    }
    if (!std::isfinite(bestDistance)) continue;
    CPointList corners;
    // Only the positions of the best hit were kept, so its corners are asked for again. A hit can
    // have several quadrilaterals; each gets its own link to the same target.
    const int quadrilaterals = currentPage_->GetTextRectangles(best.start, best.end, corners);
    for (int i = 0; i < quadrilaterals; ++i) {
      const DLPoint* c = corners.GetPoints() + 4 * i;
      const DLPoint outline[5] = {c[0], c[1], c[2], c[3], c[0]};
      InsertLink(*currentPage_, outline, area.text, area.target, area.kind);
    }
  }
}

void ZODGenerator::InsertListedLinks(int documentPage) {
  if (!currentPage_) return;
  for (const ListedLink& link : listedLinks_) {
    if (link.pagePlusOne != documentPage + 1) continue;
    const float left = link.left * kListedLinkScale;
    const float top = link.top * kListedLinkScale;
    const float right = (link.left + link.width) * kListedLinkScale;
    const float lower = (link.top + link.height) * kListedLinkScale;
    const DLPoint outline[5] = {{left, top}, {right, top}, {right, lower}, {left, lower}, {left, top}};
    DLString target(link.target);
    // The target becomes the page index counted from 0, so targetPagePlusOne 5 gives "4"; the
    // link's own target string is not used for this kind.
    if (link.kind == kPageLinkKind) {
      target.Empty();
      target.Format(u"%d", link.targetPagePlusOne - 1);
    }
    InsertLink(*currentPage_, outline, link.text, target, link.kind);
  }
}

}  // namespace OXU
