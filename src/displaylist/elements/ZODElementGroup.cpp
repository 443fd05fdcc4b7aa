/*
 * Keeps an ordered list of display elements, owns them, and passes operations such as rendering,
 * hit testing and text collection on to them. Editing and searching share one cursor: cursor_ and
 * current_ mark the element last visited, next_ the one a step or search starts from, found_ the
 * last search hit. A forward walk starts with Rewind, a backward one with RewindToEnd. Nodes may
 * hold null, so loops over the list check for it. Calls that remove nodes also repair the stored
 * positions, because erasing a node invalidates iterators to it.
 */
#include "displaylist/elements/ZODElementGroup.h"

#include <iterator>

#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "displaylist/elements/ZODLoaderComment.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

// The positions start at the end, so Next answers false until a call such as Rewind places them,
// even after elements are appended.
ZODElementGroup::ZODElementGroup(uint32_t typeCode)
    : ZODElement(typeCode),
      cursor_(elements_.end()),
      next_(elements_.end()),
      found_(elements_.end()) {}

ZODElementGroup::~ZODElementGroup() {
  for (ZODElement* element : elements_) delete element;
}

void ZODElementGroup::Write(CDLIOOut& out) { WriteFiltered(out, nullptr, ZODWriteOptions{}); }

void ZODElementGroup::Render(ZODRenderer& renderer, const ZODElement* block) {
  Walk([&](ZODElement* element) {
    // The quick state is asked before each element, so it can take effect in the middle of a
    // group.
    if (renderer.IsQuick()) return false;
    element->Render(renderer, block);
    return true;
  });
}

bool ZODElementGroup::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search,
                              int& snapKind) {
  bool hit = false;
  Walk([&](ZODElement* element) {
    // The element's test stands left of the || so that it runs even after a hit: later elements
    // can still update tolerance and snapKind.
    hit = element->HitTest(query, tolerance, search, snapKind) || hit;
    return true;
  });
  return hit;
}

void ZODElementGroup::CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix) {
  Walk([&](ZODElement* element) {
    element->CollectTextLines(lines, matrix);
    return true;
  });
}

void ZODElementGroup::NumberTextElements(std::map<const ZODElement*, int>& numbers) {
  Walk([&](ZODElement* element) {
    element->NumberTextElements(numbers);
    return true;
  });
}

void ZODElementGroup::AdjustTextExtents() {
  Walk([](ZODElement* element) {
    element->AdjustTextExtents();
    return true;
  });
}

bool ZODElementGroup::ResolveReferences(ZODPageContext* page) {
  bool resolved = true;
  // The assignment keeps the answer of the element asked last. With no element to ask, the result
  // stays true.
  Walk([&](ZODElement* element) { return resolved = element->ResolveReferences(page); });
  return resolved;
}

int ZODElementGroup::GetObjectSize() const {
  int size = static_cast<int>(sizeof(*this));
  for (const ZODElement* element : elements_)
    if (element) size += element->GetObjectSize();
  return size;
}

bool ZODElementGroup::IsEqual(const ZODElement* other) const {
  // Equal type codes are required before the other element is cast to a group.
  if (!ZODElement::IsEqual(other)) return false;
  const auto& mine = elements_;
  const auto& theirs = static_cast<const ZODElementGroup*>(other)->elements_;
  // A group equals every group of which it is a prefix.
  for (auto a = mine.begin(), b = theirs.begin(); a != mine.end() && b != theirs.end(); ++a, ++b) {
    // A null node matches only another null node.
    if (!*a || !*b) {
      if (*a != *b) return false;
      continue;
    }
    if ((*a)->GetTypeCode() != (*b)->GetTypeCode() || !(*a)->IsEqual(*b)) return false;
  }
  return true;
}

void ZODElementGroup::Append(ZODElement* element) { elements_.push_back(element); }

void ZODElementGroup::Prepend(ZODElement* element) { elements_.push_front(element); }

void ZODElementGroup::InsertAfterHeader(ZODElement* element) {
  ZODElement* first = GetFirst();
  // The header record keeps its place at the front; without one the element itself becomes the
  // first.
  if (first && first->GetTypeCode() == TypeCode::kHeader)
    elements_.insert(std::next(elements_.begin()), element);
  else
    elements_.push_front(element);
}

void ZODElementGroup::InsertBeforeEnd(ZODElement* element) {
  ZODElement* last = GetLast();
  if (last && last->GetTypeCode() == TypeCode::kEnd)
    elements_.insert(std::prev(elements_.end()), element);
  else
    elements_.push_back(element);
}

void ZODElementGroup::KeepEndLast() {
  for (auto it = elements_.begin(); it != elements_.end(); ++it) {
    if (*it && (*it)->GetTypeCode() == TypeCode::kEnd) {
      // splice relinks the node without copying it, so iterators to it stay valid. Header, End,
      // Polygon becomes Header, Polygon, End. Only the first end record is moved.
      if (std::next(it) != elements_.end()) elements_.splice(elements_.end(), elements_, it);
      return;
    }
  }
}

void ZODElementGroup::DeleteAll() {
  for (ZODElement* element : elements_) delete element;
  elements_.clear();
  current_ = nullptr;
  // Clearing the list invalidates every iterator to its nodes, so the positions must be reset
  // before the group is used again.
  cursor_ = next_ = found_ = elements_.end();
  atFirst_ = false;
}

int ZODElementGroup::ComputeContentSize(const CDLIOSizes& sizes) {
  int size = 0;
  for (ZODElement* element : elements_) {
    if (!element) continue;
    // A positive stored size is trusted as it stands; only elements without one are computed,
    // which also stores the result for the next call.
    const int stored = element->GetRecordSize();
    size += stored > 0 ? stored : element->ComputeRecordSize(sizes);
  }
  return size;
}

ZODElementGroup::Position ZODElementGroup::InsertAtCursor(ZODElement* element) {
  // The new element goes in front of the cursor and becomes current, so Next then returns the
  // element that was current before. With the cursor at the end it is appended.
  Position inserted = elements_.insert(cursor_, element);
  SetCursor(inserted);
  return inserted;
}

ZODElementGroup::Position ZODElementGroup::InsertAfterCursor(ZODElement* element) {
  const Position before = cursor_ == elements_.end() ? elements_.end() : std::next(cursor_);
  Position inserted = elements_.insert(before, element);
  // The cursor stays where it is, and next_ points at the new element so that Next visits it.
  next_ = inserted;
  return inserted;
}

bool ZODElementGroup::Next() {
  if (next_ == elements_.end()) return false;
  cursor_ = next_;
  current_ = *cursor_;
  ++next_;
  // The cursor has moved even when this answers false for a null node, so false alone does not
  // prove that the end was reached.
  return current_ != nullptr;
}

bool ZODElementGroup::Previous() {
  // next_ cannot go before the first node, so atFirst_ records that the first was visited and ends
  // the walk. Rewind, RewindToEnd and DeleteAll clear it.
  if (atFirst_ || elements_.empty()) return false;
  // Going backwards, next_ names the node to visit now. From A, B, C, RewindToEnd sets it to C;
  // this call makes C current and moves next_ to B.
  cursor_ = next_ == elements_.end() ? std::prev(elements_.end()) : next_;
  current_ = *cursor_;
  if (cursor_ == elements_.begin())
    atFirst_ = true;
  else
    next_ = std::prev(cursor_);
  return current_ != nullptr;
}

ZODElement* ZODElementGroup::GetFirst() const {
  return elements_.empty() ? nullptr : elements_.front();
}

ZODElement* ZODElementGroup::GetLast() const {
  return elements_.empty() ? nullptr : elements_.back();
}

ZODElement* ZODElementGroup::FindNextByType(uint32_t code) {
  // The search starts at next_, so repeated calls find successive matches. A miss leaves the
  // cursor unchanged.
  for (Position p = next_; p != elements_.end(); ++p) {
    if (*p && (*p)->GetTypeCode() == code) {
      SetCursor(p);
      found_ = p;
      return *p;
    }
  }
  return nullptr;
}

ZODElement* ZODElementGroup::FindNextInRange(uint32_t low, uint32_t high) {
  for (Position p = next_; p != elements_.end(); ++p) {
    if (!*p) continue;
    const uint32_t code = (*p)->GetTypeCode();
    // Both bounds are inclusive, so equal bounds search for one type code.
    if (code >= low && code <= high) {
      cursor_ = found_ = p;
      next_ = std::next(p);
      return *p;
    }
  }
  return nullptr;
}

void ZODElementGroup::SetCursor(Position position) {
  cursor_ = position;
  if (position == elements_.end()) {
    current_ = nullptr;
    next_ = position;
    return;
  }
  current_ = *position;
  next_ = std::next(position);
}

bool ZODElementGroup::MoveTo(const ZODElement* element) {
  Rewind();
  if (element) {
    // The loop tests next_ and not the result of Next, which is also false at a null node in the
    // middle of the list.
    while (next_ != elements_.end()) {
      Next();
      if (current_ == element) return true;
    }
  }
  // When the element is null or not in the list, the cursor ends up rewound, not where it was
  // before the call.
  Rewind();
  return false;
}

void ZODElementGroup::RemoveEmptyNodes() {
  elements_.remove(nullptr);
  // The old positions may refer to removed nodes, so they are set anew, with the cursor on the
  // first remaining element.
  found_ = elements_.end();
  SetCursor(elements_.begin());
}

void ZODElementGroup::DeleteAt(Position position) {
  if (position == elements_.end()) return;
  ZODElement* element = *position;
  // Positions that refer to the node must be moved off it before it is erased.
  if (found_ == position) found_ = elements_.end();
  if (position == cursor_) {
    const Position following = elements_.erase(position);
    // Deleting B from A, B, C at the cursor steps back to A with next_ on C, so Next goes on with
    // C. Deleting A puts the cursor on B itself, with C next.
    if (following != elements_.begin()) {
      cursor_ = std::prev(following);
      current_ = *cursor_;
      next_ = following;
    } else {
      SetCursor(following);
    }
  } else {
    // Deleting the node that a walk would visit next moves next_ on to its follower.
    if (position == next_) ++next_;
    elements_.erase(position);
  }
  delete element;
}

void ZODElementGroup::Rewind() {
  next_ = elements_.begin();
  cursor_ = elements_.end();
  current_ = nullptr;
  atFirst_ = false;
}

void ZODElementGroup::RewindToEnd() {
  next_ = cursor_ = elements_.empty() ? elements_.end() : std::prev(elements_.end());
  current_ = nullptr;
  atFirst_ = false;
}

// A 1-bit raster counts as drawn over white when nothing was drawn before it, or when it lies
// inside a polygon filled with a white solid brush that was the last thing drawn.
void ZODElementGroup::MarkMonochromeOverWhite() {
  // One pass in list order tracks what has been drawn so far. whiteAreaValid can be true only
  // while whiteBrush is, since a polygon sets it under a white brush and each brush record clears
  // both.
  bool nothingDrawn = true;
  bool whiteBrush = false;
  bool whiteAreaValid = false;
  DLRect whiteArea;
  for (ZODElement* element : elements_) {
    if (!element) continue;
    const uint32_t code = element->GetTypeCode();
    if (code == TypeCode::kBrush) {
      whiteBrush = whiteAreaValid = false;
      auto* byRef = dynamic_cast<ZODPropSetByRef*>(element);
      // A brush reference whose definition was not resolved does not count as white.
      ZODElement* definition = byRef ? byRef->GetDefinition() : nullptr;
      if (definition && definition->GetTypeCode() == TypeCode::kDefineBrush)
        if (auto* brush = dynamic_cast<ZODBrushDefinitionRole*>(definition))
          whiteBrush = brush->IsSolid() && brush->GetBrushColor() == DLColor(255, 255, 255);
    } else if (code == TypeCode::kPolygon) {
      nothingDrawn = false;
      // The latest polygon replaces the area, and one that gives no extents leaves none valid.
      if (whiteBrush) whiteAreaValid = element->GetExtents(whiteArea, nullptr);
    } else if (code == TypeCode::kEmbeddedMonoRaster ||
               code == TypeCode::kEmbeddedMonoRasterCompressed ||
               code == TypeCode::kRasterReference) {
      DLRect extents;
      if (nothingDrawn) {
        // Only the first raster can profit from an empty page; later ones need the white area.
        nothingDrawn = false;
        element->SetOverWhite(true);
      } else if (whiteAreaValid && whiteBrush && element->GetExtents(extents, nullptr) &&
                 whiteArea.ContainsRect(extents, 0.0f)) {
        element->SetOverWhite(true);
      }
    } else if (TypeCode::IsDrawable(code)) {
      // Any other drawable may cover the white area, so it ends both conditions. Records that draw
      // nothing leave them alone.
      nothingDrawn = whiteAreaValid = false;
    }
  }
}

void ZODElementGroup::AppendLoaderComments(DLString& text) {
  for (ZODElement* element : elements_) {
    if (!element || element->GetTypeCode() != TypeCode::kLoaderComment) continue;
    // The type code checked above is what permits the cast. Each comment, the last included, is
    // followed by a line end.
    text += static_cast<ZODLoaderComment*>(element)->GetText();
    text += u"\n\r";
  }
}

}  // namespace OXU
