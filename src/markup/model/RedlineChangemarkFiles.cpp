// Changemarks in the older bracketed text format and in DXF.
//
// An older record holds the note's extents, an optional hyperlink (a trailing blank marks the
// old dotted hyperlink style), and a "BMRK" group whose text carries the view the note shows
// ("-O" rotation in degrees, "-C" x1 y1 x2 y2) and whose "DESC" groups hold title and comment.
#include <cmath>
#include <numbers>
#include <vector>

#include "markup/model/CTokenList.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/ILegacyMarkupRecord.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU {

namespace {

// The blank-separated words of the text after `flag`, at most `count` of them; none without
// the flag.
std::vector<DLString> WordsAfter(const DLString& text, const char16_t* flag, int count) {
  std::vector<DLString> words;
  const int at = text.Find(flag);
  if (at < 0) return words;
  const DLString rest = text.Mid(at + 2, text.GetLength() - at - 2);
  DLString word;
  for (int i = 0; i <= rest.GetLength() && static_cast<int>(words.size()) < count; ++i) {
    const char16_t c = i < rest.GetLength() ? rest.GetAt(i) : u' ';
    if (c != u' ') {
      word.Append(&c, 1);
    } else if (word.GetLength() > 0) {
      words.push_back(word);
      word.Empty();
    }
  }
  return words;
}

}  // namespace

bool CRedlineChangemarkElement::ReadMrk(ILegacyMarkupRecord& record, int format) {
  ReadMrkAttributes(record);
  DLString hyperlink;
  if (record.ReadText(u"HYPERLINK", hyperlink)) {
    if (hyperlink.GetLength() > 0 && hyperlink.GetAt(hyperlink.GetLength() - 1) == u' ') {
      OldHyperlinkStyle = true;
      hyperlink.Trim(true, true);
    }
    SetHyperlink(hyperlink);
  }

  DLRect r;
  ReadMrkExtents(record, r, false);
  const float w = r.maxX - r.minX, h = r.maxY - r.minY;
  if (OldHyperlinkStyle) {
    const DLPoint outline[6] = {DLPoint(r.maxX, r.maxY), DLPoint(r.minX, r.maxY), DLPoint(r.minX, r.minY),
                                DLPoint(r.maxX, r.minY), DLPoint(0, 0),           DLPoint(0, 0)};
    SetPoints(outline, 6);
  } else {
    const float foldX = r.minX + 0.8f * w, foldY = r.minY + 0.2f * h;
    const DLPoint note[6] = {DLPoint(r.maxX, r.maxY), DLPoint(r.minX, r.maxY), DLPoint(r.minX, r.minY),
                             DLPoint(foldX, r.minY),  DLPoint(r.maxX, foldY),  DLPoint(foldX, foldY)};
    SetPoints(note, 6);
  }

  DLString bookmark;
  int uid = 0;
  if (record.TakeTextWithInteger(u"BMRK", u"UID", bookmark, uid)) {
    ReadMrkBookmark(bookmark, format);
    ZODRedlineDocument* document = GetRedlineDocument();
    IRedlineableDisplayListApp* app = document != nullptr ? document->GetOwner() : nullptr;
    if (app != nullptr && author_ != nullptr) {
      const bool own = document->IsEditable() && author_->GetAuthorName().Compare(document->GetAuthorName().GetData()) == 0;
      ReadMrkDescriptions(record);
      app->AddChangemark(document, &guid_, own ? 1 : 0);
    }
  }
  return true;
}

void CRedlineChangemarkElement::ReadMrkBookmark(const DLString& text, int format) {
  DLString bookmark;
  for (int i = 0; i < text.GetLength(); ++i) {
    const char16_t c = text.GetAt(i);
    if (c == u'\0') {
      bookmark += u" NEXT ";
    } else {
      bookmark.Append(&c, 1);
    }
  }
  float rotation = 0.0f;
  const std::vector<DLString> turn = WordsAfter(bookmark, u"-O", 1);
  if (!turn.empty()) {
    // The format counts quarter turns the other way round.
    double degrees = turn[0].ToDouble();
    if (degrees == 90.0) {
      degrees = 270.0;
    } else if (degrees == 270.0) {
      degrees = 90.0;
    }
    rotation = static_cast<float>(degrees * std::numbers::pi / 180.0);
  }
  const std::vector<DLString> corners = WordsAfter(bookmark, u"-C", 4);
  if (corners.size() != 4) return;
  const auto x1 = static_cast<float>(corners[0].ToDouble()), y1 = static_cast<float>(corners[1].ToDouble());
  const auto x2 = static_cast<float>(corners[2].ToDouble()), y2 = static_cast<float>(corners[3].ToDouble());
  legacyView_.valid = true;
  legacyView_.rect = DLRect::FromBounds(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  legacyView_.rotation = rotation;
  legacyView_.inPageUnits = format == 2;
  if (page_ != nullptr) viewPage_ = page_->GetPageIndex();
}

void CRedlineChangemarkElement::ReadMrkDescriptions(ILegacyMarkupRecord& record) {
  // A text that is not plain comes as its UTF-16 code units in hexadecimal.
  const auto read = [&record](DLString& target) {
    DLString value;
    std::vector<DLString> codes;
    if (!record.TakeTextGroup(u"DESC", value, codes)) return false;
    if (codes.empty()) target += value;
    for (const DLString& digits : codes) CTokenList::AppendHexCodeUnits(digits, target);
    return true;
  };
  DLString title;
  if (!read(title)) return;
  Title = title;
  read(Comment);
}

void CRedlineChangemarkElement::MrkToWorldPoints() {
  CRedlineElement::MrkToWorldPoints();
  if (legacyView_.valid) {
    legacyView_.valid = false;
    DLRect rect = legacyView_.rect;
    const ZODRedlineDocument* document = GetRedlineDocument();
    IRedlinePageTextSource* source = document != nullptr ? document->GetPageTextSource() : nullptr;
    if (legacyView_.inPageUnits) {
      MrkToWorldRect(rect);
    } else if (source != nullptr && page_ != nullptr && document->GetMarkupHost() != nullptr) {
      // The view was written in the drawing's own units: scale them to the page and move them
      // to the page's corner. A page that knows no scale answers 1.
      const int index = page_->GetPageIndex();
      source->LoadPageText(index);
      const float scale = source->GetPageUnitScale(index);
      if (scale != 1.0f && scale != 0.0f) {
        const RedlinePageExtents extents = page_->GetExtents();
        rect = DLRect::FromBounds(rect.minX / scale + extents.x, rect.minY / scale + extents.y,
                                  rect.maxX / scale + extents.x, rect.maxY / scale + extents.y);
      }
    }
    storedView_.Edit().state.SetNominalView(legacyView_.rotation, &rect);
  } else if (page_ != nullptr) {
    const DLMatrix& toWorld = page_->GetMatrix();
    ZODViewState& view = storedView_.Edit().state;
    view.SetCentre(toWorld.TransformPoint(view.GetCentre()));
    const auto factor = static_cast<float>(toWorld.m00());
    const RECT device = view.GetDeviceRect();
    const RECT scaled{static_cast<int32_t>(device.left * factor), static_cast<int32_t>(device.top * factor),
                      static_cast<int32_t>(device.right * factor), static_cast<int32_t>(device.bottom * factor)};
    view.UpdateTransform(nullptr, &scaled);
    // Only the zoom changes: the view keeps its fit modes.
    const bool toWindow = view.IsFitToWindow(), toWidth = view.IsFitToWidth();
    view.SetZoom(view.GetZoom() * factor);
    view.SetFitFlags(toWindow, toWidth);
  }
  AnchorFitWidthView();
}

void CRedlineChangemarkElement::WriteDxf(OXU_FILE* file, const DLString& layerName) const {
  if (pointCount_ != 6) return;
  const int colour = DxfColorIndex(*GetColor());
  const char16_t* linetype = DxfLinetypeName(GetLineStyle());
  DLPoint world[6];
  for (int i = 0; i < 6; ++i) world[i] = elementToWorld_.Get().TransformPoint(points_[i]);
  DxfWriteSolid(file, layerName, colour, world, 6, linetype);
  const float height = GetFontSize() * (GetPageHeight() / 10.0f) * 0.6666f;
  const float width = world[1].Distance(world[0]);
  // The comment's lines end in CR LF; the writer breaks lines at the line feeds.
  DLString text(Title);
  text += u":\n";
  text += Comment;
  text.Replace(u"\r\n", u"\n");
  DxfWriteText(file, layerName, colour, text, 0.0, height, linetype, width, world[0].x, world[0].y);
}

}  // namespace OXU
