// Changemark conversations: which replies are bound and in what order, the current state, and
// the index checks.
#include <gtest/gtest.h>

#include "MarkupWorld.h"
#include "foundation/Exceptions.h"
#include "markup/model/Conversation.h"
#include "markup/model/RedlineChangemarkElements.h"

using namespace OXU;
using namespace markuptest;
using OXU::QIV::Markup::Conversation;

namespace {

// One changemark of time 100 in conversation 1, with its replies added by each test. The elements
// are made through the author, so the document knows them and BindReplies can find them.
struct ChangemarkWithReplies {
  ChangemarkWithReplies() {
    page = world.document.GetPage(0);
    author = page->FindOrAddAuthor(u"alice");
    changemark = static_cast<CRedlineChangemarkElement*>(author->CreateElement(kRedlineChangemark, nullptr, page, nullptr, 100, 0, false));
    changemark->ConversationGuid = GuidOf(1);
    changemark->State = u"Open";
    changemark->Title = u"Door";
  }
  // The conversation number decides whether the reply belongs: 1 matches the changemark, another
  // number does not.
  CRedlineChangemarkReplyElement* Reply(int32_t time, uint8_t conversation, const char16_t* state) {
    auto* reply = static_cast<CRedlineChangemarkReplyElement*>(
        author->CreateElement(kRedlineChangemarkReply, nullptr, page, nullptr, time, 0, false));
    reply->ConversationGuid = GuidOf(conversation);
    reply->StateOverride = state;
    return reply;
  }
  MarkupWorld world;
  ZODRedlinePage* page;
  ZODRedlineAuthor* author;
  CRedlineChangemarkElement* changemark;
};

TEST(ConversationTest, BindsTheLiveRepliesOfItsConversationOldestFirst) {
  ChangemarkWithReplies c;
  // Created first but with the latest time, so its place at the end can only come from sorting by
  // time.
  CRedlineChangemarkReplyElement* later = c.Reply(300, 1, u"Closed");
  CRedlineChangemarkReplyElement* first = c.Reply(200, 1, u"Agreed");
  CRedlineChangemarkReplyElement* second = c.Reply(200, 1, u"Queried");
  c.Reply(250, 2, u"Elsewhere");
  c.Reply(150, 1, u"Withdrawn")->Delete();
  Conversation conversation(c.changemark);
  conversation.BindReplies();
  ASSERT_EQ(conversation.GetReplyCount(), 3u);
  // Equal times keep the creation-ordered manager's order.
  std::vector<CRedlineChangemarkReplyElement*> expected{first, second, later};
  EXPECT_EQ(std::vector<CRedlineChangemarkReplyElement*>({conversation.GetReply(0), conversation.GetReply(1),
                                                          conversation.GetReply(2)}),
            expected);
  EXPECT_EQ(Utf8(conversation.GetCurrentState()), "Closed");
  EXPECT_EQ(conversation.GetLatestTime(), 300);
  EXPECT_EQ(Utf8(conversation.GetTitle()), "Door");
  EXPECT_EQ(Utf8(conversation.GetAuthor()), "alice");
}

// Here the newest reply's state is taken as it is, even when empty. The printed report differs: it
// keeps the last override that is not empty.
TEST(ConversationTest, TheNewestReplyDecidesTheStateEvenWhenEmpty) {
  ChangemarkWithReplies c;
  Conversation conversation(c.changemark);
  conversation.BindReplies();
  EXPECT_EQ(Utf8(conversation.GetCurrentState()), "Open");
  // With no replies the latest time is the changemark's own.
  EXPECT_EQ(conversation.GetLatestTime(), 100);
  c.Reply(400, 1, u"");
  // The reply was added after the first binding, so the conversation is bound again before its
  // state is read.
  conversation.BindReplies();
  EXPECT_EQ(conversation.GetCurrentState().GetLength(), 0);
}

TEST(ConversationTest, IndexAndReferenceChecks) {
  ChangemarkWithReplies c;
  for (int i = 0; i < 3; ++i) c.Reply(200 + i, 1, u"x");
  Conversation conversation(c.changemark);
  conversation.BindReplies();
  try {
    // Three replies allow the indexes 0 to 2, so 3 is the first one refused. The message ends with
    // the allowed range, and its last four characters are "...2".
    conversation.ReplyIndexInvariant(3);
    ADD_FAILURE() << "no exception";
  } catch (const System::base_exception& e) {
    const std::string message = Utf8(DLString(e.message().c_str()));
    EXPECT_EQ(message.substr(message.size() - 4), "...2") << message;
  }
  Conversation empty(c.changemark);  // not bound: no replies, an empty range
  try {
    // Without replies the last index is 0 - 1 = -1, so even index 0 is refused.
    empty.ReplyIndexInvariant(0);
    ADD_FAILURE() << "no exception";
  } catch (const System::base_exception& e) {
    const std::string message = Utf8(DLString(e.message().c_str()));
    EXPECT_EQ(message.substr(message.size() - 5), "...-1") << message;
  }
  // A conversation may be made without a changemark; the exception comes only when the changemark
  // is needed.
  Conversation none(nullptr);
  EXPECT_THROW(none.Changemark(), System::invalid_operation_exception);
  EXPECT_THROW(none.BindReplies(), System::invalid_operation_exception);
  ZODRedlinePage loose(nullptr, 0);  // a page of no document
  c.changemark->SetOwner(&loose);
  EXPECT_THROW(conversation.BindReplies(), System::invalid_operation_exception);
  // The loose page is destroyed before the changemark's world, so the real owner is put back
  // first.
  c.changemark->SetOwner(c.page);
}

}  // namespace
