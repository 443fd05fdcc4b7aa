// The viewer control with the demo package open, and markups made on it through the markup
// controller: lines and redactions in the middle of the current page, from a block of markup XML.
#pragma once

#include <string>
#include <vector>

#include "ViewerControlFixture.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {

// Event identifiers of the markup files.
constexpr DISPID kMarkupReviewLoaded = 8;
constexpr DISPID kMarkupReviewClosed = 9;
constexpr DISPID kMarkupEditCreated = 12;
constexpr DISPID kMarkupEditLoaded = 13;
constexpr DISPID kMarkupEditClosed = 14;
constexpr DISPID kMarkupLoadFailure = 17;
constexpr DISPID kMarkupEditSaved = 28;
constexpr DISPID kRequestInfoMessageDisplay = 49;

// One markup to make: its element name, a reason, its place as fractions of the page and any
// further attributes of its element.
struct MarkupShape {
  const char* element;
  std::u16string comment;
  double left, bottom, right, top;
  std::u16string attributes = u"";
};

// The GUID as the 32 hexadecimal digits of a markup entity id.
std::u16string IdText(const GUID& guid);

class MarkupFilesTest : public ViewerControlTest {
 protected:
  MarkupFilesTest();
  // Makes the markups on the current page of the edit markup as one creation; their GUIDs as
  // markup entity ids.
  std::vector<std::u16string> CreateMarkups(const std::vector<MarkupShape>& shapes);
  // A line and a redaction.
  std::vector<std::u16string> CreateLineAndBlockout();
  void Call(HRESULT (IOrlixClientXView_1::*member)(BSTR), const std::string& text);
  long GetFlag(HRESULT (IOrlixClientXView_1::*getter)(LONG*));
  // The control errors the control showed since the last look, in order.
  std::vector<long> ShownErrors();
  // A markup file of the named markups, written through a fresh edit markup that is closed
  // again.
  std::string WriteMarkupFile(const std::string& name, const std::vector<MarkupShape>& shapes);
  int Count(DISPID id) const { return log->Count(id); }

  testsupport::ScratchFolder folder;
  size_t errorsSeen_ = 0;
};

}  // namespace OXU::testing
