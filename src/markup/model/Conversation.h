// One changemark and the replies of its conversation, gathered for display: the changemark
// panel builds one per changemark, binds its replies and shows the texts, the current state and
// category (the newest reply's overrides win) and the time of the latest contribution. It points
// at markups it does not own and keeps copies of their texts.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {
class CRedlineChangemarkElement;
class CRedlineChangemarkReplyElement;
}  // namespace OXU

namespace OXU::QIV::Markup {

class Conversation {
 public:
  // Attaches to the changemark (null allowed); a failure while attaching leaves the
  // conversation as far as it got.
  explicit Conversation(CRedlineChangemarkElement* changemark);
  // Copies re-attach to the other's changemark, then take its replies and cached values.
  Conversation(const Conversation& other);
  Conversation& operator=(const Conversation& other);
  virtual ~Conversation() = default;

  // Takes the changemark's GUIDs and texts (empties them for null) and forgets the cached
  // values; the bound replies stay.
  void Attach(CRedlineChangemarkElement* changemark);
  // Throws invalid_operation_exception when there is none.
  CRedlineChangemarkElement* Changemark() const;
  // The live replies of the conversation from the markup host's creation-ordered manager,
  // oldest first (equal times keep the manager's order). Throws when the changemark, its page,
  // its document or the document's host is missing.
  void BindReplies();
  unsigned int GetReplyCount() const { return static_cast<unsigned int>(replies_.size()); }
  // Checks an index before a caller reads that reply: index_out_of_range_exception beyond the
  // replies (for a conversation without replies the range reported is empty: "0...-1"),
  // invalid_operation_exception for a null entry.
  void ReplyIndexInvariant(unsigned int index) const;
  CRedlineChangemarkReplyElement* GetReply(unsigned int index) const;

  const DLString& GetTitle() const { return title_; }
  const DLString& GetAuthor() const { return author_; }
  const DLString& GetComment() const { return comment_; }
  const GUID& GetChangemarkGuid() const { return changemarkGuid_; }
  const GUID& GetConversationGuid() const { return conversationGuid_; }
  // Computed when first asked (again while empty or 0): the changemark's, overridden by the
  // newest reply's (even by an empty override).
  const DLString& GetCurrentCategory();
  const DLString& GetCurrentState();
  int32_t GetLatestTime();

 private:
  void ComputeCurrent();

  CRedlineChangemarkElement* changemark_ = nullptr;
  GUID changemarkGuid_{};
  GUID conversationGuid_{};
  DLString title_;
  DLString author_;
  DLString comment_;
  std::vector<CRedlineChangemarkReplyElement*> replies_;
  DLString currentCategory_;
  DLString currentState_;
  int32_t latestTime_ = 0;
};

}  // namespace OXU::QIV::Markup
