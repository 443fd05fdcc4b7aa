// What the bookmark panel asks of the control that owns it, without knowing the control: the
// document whose bookmarks it lists, the jump to one, and help.
#pragma once

namespace OXU {

class ZODBookMark;
class ZODDocument;

class IBookmarkPanelOwner {
 public:
  virtual ~IBookmarkPanelOwner() = default;
  // The document the views show; null without one.
  virtual ZODDocument* GetBookmarkDocument() = 0;
  // Goes to the bookmark's page, layers and view.
  virtual void GoToBookmark(const ZODBookMark& bookmark) = 0;
  virtual void DisplayHelpTopic(int topic) = 0;
};

}  // namespace OXU
