// Banner and stamp tokens: the texts the control writes for each name, what goes to the host,
// and how a stamp's list is resolved and answered through token-set documents.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "control/BannerTokenTexts.h"
#include "control/StampTokenSet.h"
#include "control/ViewerControlFixture.h"
#include "control/services/CPromptDlg.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU::testing {
namespace {

// The ids under which the fixture's log records the events. A name left to the host raises 35
// first and 112 only if the first gets no answer; 89 carries a stamp's whole token list.
constexpr DISPID kResolveISOBannerString = 35;
constexpr DISPID kResolveStampEntityTokenSet = 89;
constexpr DISPID kResolveISOBannerStringEx = 112;

StampToken Token(const char16_t* name, const char16_t* parameter, const char16_t* value = u"") {
  StampToken token;
  token.name = name;
  token.parameter = parameter;
  token.value = value;
  return token;
}

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

// Page 1 carries the start number itself, so the result is number + page - 1: start 5 on page 200
// gives 204. Shorter results are filled with zeros to the parameter's length, as 12 becomes 000012
// for a parameter of six digits, and longer ones are not cut. In the last row the sum, 2147483648,
// no longer fits a 32-bit int, so it has to be formed in a wider type.
TEST(BannerTokenTexts, BatesNumbersKeepTheWidthOfTheParameter) {
  struct Case {
    const char16_t* parameter;
    int number;
    int page;
    const char16_t* expected;
  };
  const Case cases[] = {
      {u"000001", 1, 12, u"000012"}, {u"0001", 1, 1, u"0001"}, {u"00", 0, 1, u"00"},
      {u"1", 1, 10, u"10"},          {u"001", 5, 200, u"204"}, {u"00", 2147483647, 2, u"002147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(BatesNumberText(DLString(c.parameter), c.number, c.page)), c.expected)
        << "parameter " << DLString(c.parameter).GetLength() << " number " << c.number << " page " << c.page;
  }
}

// "d" and "D" stand for two date orders, day first and month first, so folding their case would
// merge them. "dbstring" matches in all lower or all upper case, and a mixed spelling matches
// neither.
TEST(BannerTokenTexts, NamesCompareWithoutCaseExceptTheExactOnes) {
  EXPECT_TRUE(IsTokenName(DLString(u"PAGE"), u"page"));
  EXPECT_TRUE(IsTokenName(DLString(u"dbstring"), u"dbstring"));
  EXPECT_TRUE(IsTokenName(DLString(u"DBSTRING"), u"DBSTRING"));
  EXPECT_FALSE(IsTokenName(DLString(u"Dbstring"), u"dbstring"));
  EXPECT_FALSE(IsTokenName(DLString(u"Dbstring"), u"DBSTRING"));
  EXPECT_FALSE(IsTokenName(DLString(u"D"), u"d"));
  EXPECT_FALSE(IsTokenName(DLString(u"d"), u"D"));
}

TEST(StampTokenSet, DocumentsTravelBothWays) {
  // The values hold angle brackets and an ampersand, which must be escaped on the way out and
  // restored on the way in.
  const std::vector<StampToken> tokens{Token(u"dbupdatestring", u"price", u"<no value>"),
                                       Token(u"date", u"", u"a < b & c")};
  DLString document;
  BuildTokenXml(tokens, document);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(Text(document).rfind(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<Tokens ", 0), 0u);
  std::vector<StampToken> parsed;
  ParseTokenXml(document, parsed);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(Text(parsed[0].name), u"dbupdatestring");
  EXPECT_EQ(Text(parsed[0].parameter), u"price");
  EXPECT_EQ(Text(parsed[1].value), u"a < b & c");
}

TEST(StampTokenSet, AnAnswerWithAnyOtherElementOrNoXmlGivesNothing) {
  // The first answer has a complete token ahead of the foreign element, and even that token must
  // not come through: an answer is taken whole or not at all.
  for (const char16_t* answer :
       {u"<Tokens><Token><Name>dbupdatestring</Name><Parameter>p</Parameter><Value>1</Value></Token>"
        u"<Other/></Tokens>",
        u"not a document", u""}) {
    std::vector<StampToken> parsed;
    ParseTokenXml(DLString(answer), parsed);
    EXPECT_TRUE(parsed.empty()) << DLString(answer).GetLength();
  }
}

TEST(StampTokenSet, AnswersGoToTheFirstTokenWithTheirNameAndParameter) {
  std::vector<StampToken> tokens{Token(u"dbupdatestring", u"Price", u"old"), Token(u"dbupdatestring", u"price", u"old"),
                                 Token(u"dbupdatestring", u"", u"bare")};
  // The first answer matches both "Price" and "price" when case is ignored, and only the earlier
  // token takes 12. The answer without a parameter does not reach the token that has none either,
  // so "bare" stays.
  MergeTokenValues({Token(u"DBUPDATESTRING", u"PRICE", u"12"), Token(u"dbupdatestring", u"", u"x"),
                    Token(u"other", u"price", u"y")},
                   tokens);
  EXPECT_EQ(Text(tokens[0].value), u"12");
  EXPECT_EQ(Text(tokens[1].value), u"old");
  EXPECT_EQ(Text(tokens[2].value), u"bare");
}

class BannerTokenTest : public ViewerControlTest {
 protected:
  void Open() {
    Activate();
    PutFilename(DemoPackage());
    ASSERT_TRUE(control->IsDocumentLoaded());
  }
  // The buffer is always full size and zeroed, while the capacity told to the control may be
  // smaller. A call that writes nothing therefore reads as an empty text.
  std::u16string Resolve(const char16_t* token, const char16_t* parameter = nullptr, int number = 0,
                         int capacity = CDLUICallback::kTokenBufferCapacity) {
    std::vector<char16_t> buffer(CDLUICallback::kTokenBufferCapacity, u'\0');
    control->ResolveBannerToken(token, parameter, number, buffer.data(), capacity);
    return std::u16string(buffer.data());
  }
  // Local time moved by days, formatted by the C library.
  static std::u16string LocalTime(const char* format, int days) {
    const time_t when = time(nullptr) + static_cast<time_t>(days) * 86400;
    struct tm parts {};
    localtime_r(&when, &parts);
    char text[128] = {};
    strftime(text, sizeof text, format, &parts);
    // Widening char by char is enough because the formatted dates are plain ASCII.
    return std::u16string(text, text + std::char_traits<char>::length(text));
  }
};

TEST_F(BannerTokenTest, WithoutDocumentNothingIsWritten) {
  Activate();
  // Starts with a visible character, since the zeroed buffer of Resolve could not tell an
  // untouched buffer from an emptied one.
  std::vector<char16_t> buffer{u'x', u'\0'};
  control->ResolveBannerToken(u"page", nullptr, 0, buffer.data(), 2);
  EXPECT_EQ(buffer[0], u'x');
}

TEST_F(BannerTokenTest, TheControlAnswersItsOwnNames) {
  Open();
  // Drops whatever opening the document raised, so the check at the end sees just the events of
  // these tokens.
  log->events.clear();
  EXPECT_EQ(Resolve(u"PAGE"), u"1");
  INT total = 0;
  viewer->get_TotalPages(&total);
  EXPECT_EQ(Resolve(u"totalpages"), Text(DLString(std::to_string(total).c_str())));
  // The number is the start number for a Bates token, here 7 on page 1, and a shift in days for
  // the date tokens below.
  EXPECT_EQ(Resolve(u"batespgno", u"0001", 7), u"0007");
  EXPECT_EQ(Resolve(u"daydate", nullptr, -1), LocalTime("%A %m/%d/%y", -1));
  EXPECT_EQ(Resolve(u"d", nullptr, 1), LocalTime("%d/%m/%Y", 1));
  EXPECT_EQ(Resolve(u"D", nullptr, 0), LocalTime("%m/%d/%Y", 0));
  EXPECT_EQ(Resolve(u"dbupdatestring"), u"<no value>");
  EXPECT_EQ(Resolve(u"prompt", u"Who?"), u"");
  // Without an integration the database string is empty, and nobody is asked.
  EXPECT_EQ(Resolve(u"dbstring", u"price"), u"");
  // The name depends on the machine, so the test asks only that there is one.
  EXPECT_NE(Resolve(u"user"), u"");
  EXPECT_TRUE(log->events.empty());
}

TEST_F(BannerTokenTest, OtherNamesGoToTheHost) {
  Open();
  log->events.clear();
  // Nobody answers: the name itself, after both events.
  EXPECT_EQ(Resolve(u"customer", u"x"), u"customer");
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kResolveISOBannerString, kResolveISOBannerStringEx}));
  // A database string spelled in mixed case is no database string.
  log->events.clear();
  EXPECT_EQ(Resolve(u"Dbstring", u"price"), u"Dbstring");
  ASSERT_FALSE(log->events.empty());
  EXPECT_EQ(log->events[0].text, u"Dbstring");

  // The host's answer through the first event, cut to the buffer.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    // Event arguments are stored last first, so index 0 is the final parameter, the string the
    // host may replace. The old string is freed before the new one takes its place, or it would
    // leak.
    if (id != kResolveISOBannerString) return;
    SysFreeString(*params.rgvarg[0].pbstrVal);
    *params.rgvarg[0].pbstrVal = SysAllocString(u"customer name");
  };
  log->events.clear();
  EXPECT_EQ(Resolve(u"customer"), u"customer name");
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kResolveISOBannerString}));
  // The capacity counts the terminator: 5 leaves room for four characters.
  EXPECT_EQ(Resolve(u"customer", nullptr, 0, 5), u"cust");

  // A custom value is used before any event.
  EXPECT_EQ(viewer->SetCustomBannerValue(com::Bstr(u"customer").Get(), com::Bstr(u"ACME").Get()), S_OK);
  log->events.clear();
  // The reply set above is still in place and would give "customer name", so this text can come
  // only from the custom value.
  EXPECT_EQ(Resolve(u"customer"), u"ACME");
  EXPECT_TRUE(log->events.empty());
}

TEST_F(BannerTokenTest, ARefreshWithoutUpdateOrPromptTokensDoesNothing) {
  Open();
  log->events.clear();
  // The date token could be resolved by the control itself, but a refresh goes ahead only if the
  // list holds an update or prompt token. Otherwise it returns false and leaves every value as it
  // was.
  std::vector<StampToken> tokens{Token(u"date", u"", u"old"), Token(u"customer", u"x")};
  EXPECT_FALSE(control->ResolveStampTokenList(u"ID", tokens, true));
  EXPECT_EQ(Text(tokens[0].value), u"old");
  EXPECT_EQ(Text(tokens[1].value), u"");
  EXPECT_TRUE(log->events.empty());
}

TEST_F(BannerTokenTest, AStampAsksItsUserAndTheHost) {
  Open();
  log->events.clear();
  std::u16string sentDocument;
  std::u16string reply =
      u"<Tokens><Token><Name>dbupdatestring</Name><Parameter>price</Parameter><Value>42</Value></Token></Tokens>";
  // Captures by reference, so giving the reply a new text later changes what the host answers in
  // the second round.
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kResolveStampEntityTokenSet) return;
    // The document sent to the host arrives in the same string that carries the answer back, so it
    // is copied before being freed.
    sentDocument = com::BstrView(*params.rgvarg[0].pbstrVal);
    SysFreeString(*params.rgvarg[0].pbstrVal);
    *params.rgvarg[0].pbstrVal = SysAllocString(reply.c_str());
  };
  // Queued ahead of the call, because the prompt opens and closes while the list is being
  // resolved.
  driver.Answer(oxu::win::testing::Match::Dialog(CPromptDlg::kTemplate),
                {oxu::win::testing::Action::SetText(CPromptDlg::kAnswer, u"Approved"),
                 oxu::win::testing::Action::Click(IDOK)});
  std::vector<StampToken> tokens{Token(u"prompt", u"Status?", u"draft"), Token(u"dbupdatestring", u"price"),
                                 Token(u"page", u"")};
  EXPECT_TRUE(control->ResolveStampTokenList(u"00FF", tokens, false));
  EXPECT_EQ(Text(tokens[0].value), u"Approved");
  EXPECT_EQ(Text(tokens[1].value), u"42");
  EXPECT_EQ(Text(tokens[2].value), u"1");
  // The host gets one event for the whole list, not one per token; the prompt went to the user and
  // the page number came from the control.
  EXPECT_EQ(log->Ids(), (std::vector<DISPID>{kResolveStampEntityTokenSet}));
  EXPECT_EQ(log->events[0].text, u"00FF");
  EXPECT_NE(sentDocument.find(u"<Name>dbupdatestring</Name>"), std::u16string::npos);

  // An answer that mixes a "Token" with any other element changes nothing; a cancelled prompt
  // keeps its value.
  reply = u"<Tokens><Token><Name>dbupdatestring</Name><Parameter>price</Parameter><Value>7</Value></Token><Note/>"
          u"</Tokens>";
  driver.Answer(oxu::win::testing::Match::Dialog(CPromptDlg::kTemplate), {oxu::win::testing::Action::Click(IDCANCEL)});
  // The result is true although no value changes: it tells that the list had tokens to refresh,
  // not that new values arrived.
  EXPECT_TRUE(control->ResolveStampTokenList(u"00FF", tokens, true));
  EXPECT_EQ(Text(tokens[0].value), u"Approved");
  EXPECT_EQ(Text(tokens[1].value), u"42");
}

}  // namespace
}  // namespace OXU::testing
