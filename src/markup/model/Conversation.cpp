/*
 * Gathers one changemark's texts and the replies that share its conversation GUID, and works out
 * the category, state and time to show. Attach copies the texts, BindReplies fetches and sorts the
 * replies through the changemark's page, document and host, and ComputeCurrent relies on that
 * order to find the newest. Until replies are bound the current values are the changemark's own;
 * binding clears them so that they are worked out again. The pointers are borrowed, so the markups
 * must outlive their use here.
 */
#include "markup/model/Conversation.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "foundation/Exceptions.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineElementFilter.h"
#include "markup/model/ZODRedlineElementManager.h"
#include "markup/model/ZODRedlinePage.h"

namespace OXU::QIV::Markup {

namespace {

constexpr const char* kReferenceWhere = "OXU::QIV::Markup::__ChangemarkDocumentRef";

// The markup host of the changemark's document.
IRedlineableDocument& ChangemarkHost(const CRedlineChangemarkElement* changemark) {
  // Each link of the chain is tested by itself so that the exception tells which one is missing.
  if (changemark == nullptr) throw System::argument_null_exception(kReferenceWhere, u"Changemark is null");
  const ZODRedlinePage* page = changemark->GetPage();
  if (page == nullptr) throw System::invalid_operation_exception(kReferenceWhere, u"Page reference is null");
  const ZODRedlineDocument* document = page->GetRedlineDocument();
  if (document == nullptr) throw System::invalid_operation_exception(kReferenceWhere, u"Document reference is null");
  IRedlineableDocument* host = document->GetMarkupHost();
  if (host == nullptr) throw System::invalid_operation_exception(kReferenceWhere, u"Markup Document reference is null");
  return *host;
}

}  // namespace

Conversation::Conversation(CRedlineChangemarkElement* changemark) {
  try {
    // Attach stores the pointer before it reads any text, so Changemark() still answers after a
    // failure here.
    Attach(changemark);
  } catch (const std::exception&) {
    // The panel shows what could be read.
  }
}

Conversation::Conversation(const Conversation& other) { *this = other; }

Conversation& Conversation::operator=(const Conversation& other) {
  if (this == &other) return *this;
  // The texts are read afresh from the changemark, not copied from the other conversation, so
  // edits made since show up. This clears the cached values, which is why they are copied after
  // it. An exception passes to the caller here, unlike in the constructor from a changemark.
  Attach(other.changemark_);
  replies_ = other.replies_;
  currentCategory_ = other.currentCategory_;
  currentState_ = other.currentState_;
  latestTime_ = other.latestTime_;
  return *this;
}

void Conversation::Attach(CRedlineChangemarkElement* changemark) {
  changemark_ = changemark;
  if (changemark != nullptr) {
    changemarkGuid_ = changemark->GetGuid();
    conversationGuid_ = changemark->ConversationGuid;
    title_ = changemark->Title;
    author_ = changemark->GetAuthor() != nullptr ? changemark->GetAuthor()->GetAuthorName() : DLString();
    comment_ = changemark->Comment;
  } else {
    changemarkGuid_ = GUID{};
    conversationGuid_ = GUID{};
    title_.Empty();
    author_.Empty();
    comment_.Empty();
  }
  currentCategory_.Empty();
  currentState_.Empty();
  latestTime_ = 0;
}

CRedlineChangemarkElement* Conversation::Changemark() const {
  if (changemark_ == nullptr)
    throw System::invalid_operation_exception("OXU::QIV::Markup::Conversation::Changemark", u"Changemark is null");
  return changemark_;
}

void Conversation::BindReplies() {
  if (changemark_ == nullptr)
    throw System::invalid_operation_exception("OXU::QIV::Markup::Conversation::BindReplies",
                                              u"Cannot retrieve replies when ChangemarkPtr is null");
  // The old replies go before the host is looked up, so when that throws the conversation has no
  // replies rather than outdated ones.
  replies_.clear();
  currentCategory_.Empty();
  currentState_.Empty();
  latestTime_ = 0;
  ZODRedlineElementManager* manager = ChangemarkHost(changemark_).GetCreationOrderManager();
  ZODRedlineElementFilter replies;
  replies.AddElementTypes({kRedlineChangemarkReply});
  replies.DeletedCondition = ZODRedlineElementFilter::kStateFalse;
  RedlineElementTour tour(manager, &replies);
  for (CRedlineElement* element = tour.First(); element != nullptr; element = tour.Next()) {
    // The cast is unchecked and depends on the filter above admitting nothing but reply elements.
    auto* reply = static_cast<CRedlineChangemarkReplyElement*>(element);
    // Matches the GUID copied by Attach; if the changemark's own GUID changes later, it must be
    // attached again first.
    if (std::memcmp(&reply->ConversationGuid, &conversationGuid_, sizeof(GUID)) == 0) replies_.push_back(reply);
  }
  // ComputeCurrent takes the last entry as the newest. Times 50, 20, 50 become 20, 50, 50, and the
  // stable sort keeps the later of the two equal ones last.
  std::stable_sort(replies_.begin(), replies_.end(),
                   [](const CRedlineChangemarkReplyElement* a, const CRedlineChangemarkReplyElement* b) {
                     return a->GetCreationTime() < b->GetCreationTime();
                   });
}

void Conversation::ReplyIndexInvariant(unsigned int index) const {
  constexpr const char* kWhere = "OXU::QIV::Markup::Conversation::ReplyIndexInvariant";
  // The count is widened before the subtraction, so zero replies report -1 and not a wrapped
  // 4294967295.
  if (index >= GetReplyCount())
    throw System::index_out_of_range_exception<int64_t>(kWhere, u"index", static_cast<int64_t>(GetReplyCount()) - 1);
  if (replies_[index] == nullptr) throw System::invalid_operation_exception(kWhere, u"Reply is null");
}

CRedlineChangemarkReplyElement* Conversation::GetReply(unsigned int index) const {
  ReplyIndexInvariant(index);
  return replies_[index];
}

void Conversation::ComputeCurrent() {
  // Throws before any cached value is touched when no changemark is attached.
  const CRedlineChangemarkElement* changemark = Changemark();
  currentCategory_ = changemark->Category;
  currentState_ = changemark->State;
  latestTime_ = changemark->GetCreationTime();
  if (replies_.empty()) return;
  const CRedlineChangemarkReplyElement* newest = replies_.back();
  currentCategory_ = newest->CategoryOverride;
  currentState_ = newest->StateOverride;
  // The time is the larger of the two, not simply the reply's: a changemark at 100 with a newest
  // reply at 90 gives 100, while category and state still come from the reply.
  latestTime_ = std::max(latestTime_, newest->GetCreationTime());
}

const DLString& Conversation::GetCurrentCategory() {
  // An empty text doubles as "not computed yet". Computing refreshes state and time as well, so
  // the three stay in step.
  if (currentCategory_.GetLength() == 0) ComputeCurrent();
  return currentCategory_;
}

const DLString& Conversation::GetCurrentState() {
  if (currentState_.GetLength() == 0) ComputeCurrent();
  // Refers to the cached member, so a later Attach or BindReplies empties the text the caller
  // sees.
  return currentState_;
}

int32_t Conversation::GetLatestTime() {
  if (latestTime_ == 0) ComputeCurrent();
  return latestTime_;
}

}  // namespace OXU::QIV::Markup
