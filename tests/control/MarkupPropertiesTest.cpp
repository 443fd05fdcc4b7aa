// The default markup properties the control keeps and the markup property requests it offers
// the host first: the hyperlink of the selected markups (taken by the host, or typed in the
// hyperlink dialog as one undoable step), the selected redactions' reasons, and the engine's
// question for a reason's descriptions.
#include <gtest/gtest.h>

#include <string>

#include "MarkupFilesFixture.h"
#include "control/ControlMarkupOwner.h"
#include "control/services/CControlParameters.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/HostAnswerText.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CHyperlinkEditDlg.h"
#include "platform/win/controls/Controls.h"
#include "view/IRedlineableController.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// The bodies compare the id handed to log->reply with these numbers. The arguments arrive in
// params.rgvarg in reverse order, as Automation passes them, so rgvarg[0] is the event's last
// argument.
constexpr SHORT kTextTool = 13;
constexpr DISPID kRequestRedactionReasonDescriptions = 100;
constexpr DISPID kMarkupPropertyRequested = 87;
constexpr DISPID kMarkupPropertyRequestedEx = 116;
constexpr DISPID kRedactionReasonRequested = 82;
constexpr DISPID kRedactionReasonRequestedEx = 115;

// Writes the text into the answer object handed as IUnknown or IDispatch.
void PutAnswer(VARIANT& argument, const com::Variant& value) {
  // The variant's tag decides which union member is read: VT_DISPATCH reads pdispVal and any other
  // tag reads punkVal, so the argument must hold an object.
  auto object = com::ComPtr<IDispatch>::QueryFrom(argument.vt == VT_DISPATCH ? argument.pdispVal : argument.punkVal);
  ASSERT_TRUE(object);
  // The property is found by name at run time, so the same helper fills text answers and boolean
  // ones. GetIDsOfNames wants a non-const name, hence the cast.
  LPOLESTR name[] = {const_cast<LPOLESTR>(u"Answer")};
  DISPID id = DISPID_UNKNOWN;
  ASSERT_EQ(object->GetIDsOfNames(IID_NULL, name, 1, 0, &id), S_OK);
  // DISPPARAMS needs a pointer to a writable variant and the given value is const, so a copy is
  // passed.
  com::Variant copy(value);
  // A property put has to name its value argument DISPID_PROPERTYPUT. The two ones in the next
  // line are one argument in all and one named argument.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS put{&copy, &named, 1, 1};
  ASSERT_EQ(object->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &put, nullptr, nullptr, nullptr), S_OK);
}

// VARIANT_TRUE is -1, not 1, so the bool is mapped by hand rather than stored as it is.
com::Variant Flag(bool on) {
  com::Variant value;
  value.vt = VT_BOOL;
  value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  return value;
}

// The tests script the host through log->reply and the dialogs through driver, then read the
// result back from the markups or from the property records.
class MarkupPropertiesTest : public MarkupFilesTest {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can count on an open
  // document with new markup.
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
  }
  ZODMarkupManager& Manager() { return *control->markupManager; }
  MarkupPropertiesManager& Properties() { return Manager().GetMarkupProperties(); }
  // The element is looked up on every call instead of being kept, so a test sees its state after
  // the latest edit or undo. The tests use the result unchecked, so the id must come from a markup
  // they created.
  CRedlineElement* Markup(const std::u16string& id) { return control->markupOwner.FindMarkupById(DLString(id.c_str())); }
  // The two markups made and selected, the first with a link.
  std::vector<std::u16string> TwoSelectedWithLinks(const char16_t* first) {
    // The function returns a value, so it can't use ASSERT, which returns without one; a wrong
    // count is reported and the run goes on.
    const std::vector<std::u16string> ids = CreateLineAndBlockout();
    EXPECT_EQ(ids.size(), 2u);
    for (const std::u16string& id : ids) Markup(id)->Select();
    // The second markup's link is left alone. The tests count on it being empty: it is the empty
    // piece after the separator in "A<|>".
    control->GetMarkupController()->SetMarkupHyperlink(Markup(ids[0])->GetGuid(), DLString(first));
    return ids;
  }
};

TEST_F(MarkupPropertiesTest, RefreshesWithoutAChangeLeaveTheRecordsEqual) {
  ASSERT_EQ(viewer->put_MouseTool(kTextTool), S_OK);
  // The first load brings the current and the previous record in step with the tool; just the
  // second one can show that an unchanged state is no change.
  Properties().LoadFromController();
  EXPECT_FALSE(Properties().LoadFromController()) << "a second refresh with nothing changed is a change";
  EXPECT_TRUE(Properties().GetCurrent().Equals(Properties().GetPrevious()));
  EXPECT_EQ(Properties().GetCurrent().source, -1);
  EXPECT_NE(Properties().GetCurrent().propertyMask & 0x100u, 0u) << "the text tool has a font";

  // The comment is never a default: applying it changes nothing.
  const ZODMarkupProperties before = Properties().GetCurrent();
  // The second argument picks the property by its bit in the mask: 0x800 is the comment here and
  // 0x100 the font below.
  Properties().ApplyProperty(0, 0x800, 0, DLString(u"a reason"), false);
  EXPECT_TRUE(Properties().GetCurrent().Equals(before));

  // The control refreshes its copy on the controller's notice of the change.
  const std::u16string longFont(600, u'F');
  Properties().ApplyProperty(0, 0x100, 0, DLString(longFont.c_str()), false);
  // The 600 characters are cut to 511, so the stored name differs from the one asked for.
  EXPECT_EQ(Properties().GetCurrent().font.GetLength(), 511);
  EXPECT_FALSE(Properties().GetCurrent().Equals(before));
  // ApplyProperty has already led to a refresh, so another load finds nothing new and returns
  // false.
  EXPECT_FALSE(Properties().LoadFromController());
}

TEST(MarkupPropertiesRecord, ComparesTextsWithoutLetterCaseAndEveryOtherValueExactly) {
  ZODMarkupProperties a, b;
  EXPECT_EQ(a.hasArrow1, 1) << "a reset record has its start arrow";
  a.font = u"Liberation Sans";
  b.font = u"LIBERATION sans";
  EXPECT_TRUE(a.Equals(b));
  b.fontSize = 12;
  EXPECT_FALSE(a.Equals(b));
  // Copying a over b clears the last difference, so each check below rests on one changed field.
  b = a;
  b.hyperlink = u"x";
  EXPECT_FALSE(a.Equals(b));
  b = a;
  b.propertyMask = 0x100;
  EXPECT_FALSE(a.Equals(b));
}

// The older request hands its answer back through by-reference arguments, and an answer is taken
// when it has one piece for each selected markup.
TEST_F(MarkupPropertiesTest, TheHostSeesTheLinksOfTheSelectionAndOnlyAMatchingAnswerSetsThem) {
  const std::vector<std::u16string> ids = TwoSelectedWithLinks(u"A");
  std::u16string sentIds, sentLinks;
  long sentType = -1, sentHandle = -1;
  std::u16string answer;
  // The lambda captures the locals by reference, so a changed answer takes effect at the next
  // request without a new handler.
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kMarkupPropertyRequested) return;
    sentType = params.rgvarg[4].lVal;
    sentIds = com::BstrView(params.rgvarg[3].bstrVal);
    // The event arrives with 1 here, and the handler sets it to 0 to say that the host took the
    // request, so no dialog has to be scripted.
    sentHandle = *params.rgvarg[1].plVal;
    sentLinks = com::BstrView(*params.rgvarg[0].pbstrVal);
    *params.rgvarg[1].plVal = 0;
    // The string is passed in and out: whoever replaces it must free the old BSTR first, or it
    // leaks.
    SysFreeString(*params.rgvarg[0].pbstrVal);
    *params.rgvarg[0].pbstrVal = SysAllocString(answer.c_str());
  };
  struct Case {
    std::u16string answer;
    const char16_t* first;
    const char16_t* second;
  };
  // "<|>" nested a thousand times: "<<...<|>...>>".
  const std::u16string nested = std::u16string(1000, u'<') + u"|" + std::u16string(1000, u'>');
  // The rows run in order on the same two markups. Row one is refused, so the links stay "A" and
  // empty; row two sets B and C; row three is refused, so B and C remain.
  const Case cases[] = {
      {u"x<|>y<|>z", u"A", u""},                 // three pieces for two markups
      {u"B\u0007<|>C\r\n", u"B", u"C"},          // control characters go
      {std::u16string(2'000'000, u'q'), u"B", u"C"},  // far longer than two links may be
  };
  for (const Case& c : cases) {
    answer = c.answer;
    // The result is false for the accepted answer too, so it doesn't tell whether the links
    // changed; the markups have to be read.
    EXPECT_FALSE(Manager().EditHyperlinks());
    EXPECT_EQ(Markup(ids[0])->GetHyperlink().GetData(), std::u16string(c.first));
    EXPECT_EQ(Markup(ids[1])->GetHyperlink().GetData(), std::u16string(c.second));
  }
  EXPECT_EQ(sentType, 0);
  EXPECT_EQ(sentHandle, 1);
  EXPECT_EQ(sentIds, ids[0] + u"<|>" + ids[1]);
  // These are the links sent with the last request, so they are the ones the second row stored.
  EXPECT_EQ(sentLinks, u"B<|>C");
  // A separator nested a thousand deep splits once: two pieces without a separator in them.
  answer = nested;
  Manager().EditHyperlinks();
  // The separator uses up one "<" and one ">" of the thousand on either side, which leaves 999
  // characters for each markup.
  for (const std::u16string& id : ids) {
    const std::u16string link = Markup(id)->GetHyperlink().GetData();
    EXPECT_EQ(link.size(), 999u);
    EXPECT_EQ(link.find(u"<|>"), std::u16string::npos);
  }
  // Each piece is cut to what a link may hold.
  answer = std::u16string(1500, u'a') + u"<|>b";
  // The answer has two pieces and so fits the selection; the 1500 characters of the first are
  // shortened instead of the whole answer being refused.
  Manager().EditHyperlinks();
  EXPECT_EQ(Markup(ids[0])->GetHyperlink().GetLength(), CHyperlinkEditDlg::kMaxLink);
}

TEST_F(MarkupPropertiesTest, AHostThatHandlesTheExRequestShowsNoDialogAndItsAnswerIsSet) {
  const std::vector<std::u16string> ids = TwoSelectedWithLinks(u"A");
  std::u16string preset;
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kMarkupPropertyRequestedEx) return;
    // Handled, Property: the last two arguments, in reverse.
    auto object = com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[0].pdispVal);
    // The preset text must be read before PutAnswer overwrites it in the same object.
    com::Bstr text;
    object->get_Answer(text.Receive());
    preset = com::BstrView(text.Get());
    PutAnswer(params.rgvarg[1], Flag(true));
    PutAnswer(params.rgvarg[0], com::Variant(std::u16string_view(u"https://a.example<|>mailto:b@example.org")));
  };
  // A dialog would fail the test: the driver has no answer for it.
  EXPECT_FALSE(Manager().EditHyperlinks());
  // Two markups give one separator even when a link is empty, so the host can match the pieces to
  // the ids by position.
  EXPECT_EQ(preset, u"A<|>");
  EXPECT_EQ(Markup(ids[0])->GetHyperlink().GetData(), std::u16string(u"https://a.example"));
  EXPECT_EQ(Markup(ids[1])->GetHyperlink().GetData(), std::u16string(u"mailto:b@example.org"));
}

TEST_F(MarkupPropertiesTest, TheHyperlinkDialogListsTheRecentLinksAndSetsTheTypedOneAsOneStep) {
  const std::vector<std::u16string> ids = TwoSelectedWithLinks(u"");
  std::vector<std::u16string> listed;
  // The action runs while the dialog is open, since the list is gone once it closes. It is
  // scripted before the text is set, so it reads the list as the dialog offered it.
  const auto readList = Action::Run([&](HWND dialog) {
    HWND box = GetDlgItem(dialog, CHyperlinkEditDlg::kLink);
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT takes no buffer size, so the buffer has to be larger than the longest link
      // used here.
      char16_t text[256] = {};
      SendMessageW(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      listed.emplace_back(text);
    }
  });
  for (const char16_t* link : {u"https://first.example", u"https://second.example"}) {
    // Clearing leaves just the list of the latest dialog: the second one, opened when one link had
    // been used.
    listed.clear();
    // The answer is queued before EditHyperlinks, because the modal dialog doesn't return until it
    // has been answered.
    driver.Answer(Match::Dialog(CHyperlinkEditDlg::kTemplate),
                  {readList, Action::SetText(CHyperlinkEditDlg::kLink, link), Action::Click(IDOK)});
    // A link typed in the dialog gives true, while one taken from the host gives false.
    EXPECT_TRUE(Manager().EditHyperlinks());
    for (const std::u16string& id : ids) EXPECT_EQ(Markup(id)->GetHyperlink().GetData(), std::u16string(link));
  }
  EXPECT_EQ(listed, std::vector<std::u16string>{u"https://first.example"});
  EXPECT_EQ(Manager().GetRecentHyperlinks().size(), 2u);
  // One undo takes the second link from both.
  EXPECT_EQ(viewer->Undo(), S_OK);
  // Both markups fall back to the first link together, so the two changes were recorded as one
  // step.
  for (const std::u16string& id : ids)
    EXPECT_EQ(Markup(id)->GetHyperlink().GetData(), std::u16string(u"https://first.example"));
  EXPECT_EQ(viewer->Undo(), S_OK);  // back to none
  // Cancel changes nothing.
  driver.Answer(Match::Dialog(CHyperlinkEditDlg::kTemplate), {Action::Click(IDCANCEL)});
  EXPECT_FALSE(Manager().EditHyperlinks());
  EXPECT_EQ(Markup(ids[0])->GetHyperlink().GetLength(), 0);
}

TEST_F(MarkupPropertiesTest, TheSelectedReasonsCountOnlyRedactionsThatAreNotDeleted) {
  const std::vector<std::u16string> ids = CreateMarkups({{"Blockout", u"Privacy", 0.1, 0.1, 0.2, 0.2},
                                                         {"Blockout", u"Legal", 0.3, 0.1, 0.4, 0.2},
                                                         {"Blockout", u"Gone", 0.5, 0.1, 0.6, 0.2},
                                                         {"Line", u"", 0.2, 0.6, 0.5, 0.8}});
  ASSERT_EQ(ids.size(), 4u);
  for (const std::u16string& id : ids) Markup(id)->Select();
  Markup(ids[2])->Delete();
  // The deleted redaction is selected again, so it is its deletion and not a lost selection that
  // leaves it out.
  Markup(ids[2])->Select();
  std::vector<DLString> reasons;
  // Of the four selected markups the line is no redaction and one blockout is deleted, which
  // leaves two.
  EXPECT_EQ(Manager().GetSelectedRedactionReasons(reasons), 2);
  ASSERT_EQ(reasons.size(), 2u);
  // The order of the reasons is not fixed, so either place will do.
  EXPECT_TRUE(reasons[0].EqualsNoCase(DLString(u"Privacy")) || reasons[1].EqualsNoCase(DLString(u"Privacy")));
}

TEST_F(MarkupPropertiesTest, AHugeOrDirtyReasonFromTheHostIsCleanedAndBoundedBeforeTheRedactionTakesIt) {
  const std::vector<std::u16string> ids = CreateMarkups({{"Blockout", u"", 0.1, 0.1, 0.2, 0.2}});
  ASSERT_EQ(ids.size(), 1u);
  control->GetMarkupController()->ClearSelection(false);
  Markup(ids[0])->Select();
  // The tab and the line break must go, and about a million characters follow, far beyond the
  // limit.
  std::u16string answer = u"Le\tgal\r\n" + std::u16string(1 << 20, u'x');
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id == kRedactionReasonRequestedEx) PutAnswer(params.rgvarg[0], com::Variant(std::u16string_view(answer)));
  };
  DLString reason(u"Privacy");
  EXPECT_TRUE(Manager().RequestRedactionReason(reason));
  const std::u16string kept = Markup(ids[0])->GetComment().GetData();
  // The length is exactly the limit, so cleaning comes before cutting; the other way round the
  // three removed characters would leave it three short.
  EXPECT_EQ(kept.size(), static_cast<size_t>(ZODMarkupManager::kMaxRedactionReason));
  EXPECT_EQ(kept.substr(0, 6), u"Legalx");
  // The caller's string is replaced as well, so it and the redaction hold the same cleaned text
  // and not the host's raw one.
  EXPECT_EQ(std::u16string(reason.GetData()), kept);
}

// The engine asks for the reason of the redaction it makes: the host's answer comes back to it,
// becomes the reason of the blockout being made and the first of the recent reasons.
TEST_F(MarkupPropertiesTest, TheHostsAnswerToTheEnginesReasonRequestIsTheBlockoutsReason) {
  const std::vector<std::u16string> ids = CreateMarkups({{"Blockout", u"", 0.1, 0.1, 0.2, 0.2}});
  ASSERT_EQ(ids.size(), 1u);
  control->GetMarkupController()->ClearSelection(false);
  Markup(ids[0])->Select();
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kRedactionReasonRequested) return;
    SysFreeString(*params.rgvarg[0].pbstrVal);
    *params.rgvarg[0].pbstrVal = SysAllocString(u"Reason A");
  };
  // The call goes through the callback interface, as the engine makes it, and not through the
  // manager.
  CDLUICallback& engine = *control;
  DLString reason(u"Privacy");
  engine.RequestDefaultMarkupText(reason, 0, 0);
  log->reply = nullptr;
  EXPECT_EQ(std::u16string(reason.GetData()), u"Reason A");
  EXPECT_EQ(std::u16string(Markup(ids[0])->GetComment().GetData()), u"Reason A");
  const std::vector<DLString>& recent = control->parameters->GetRedactionOptions().GetReasons();
  // This has to be fatal, since front() on an empty vector is undefined.
  ASSERT_FALSE(recent.empty());
  EXPECT_EQ(std::u16string(recent.front().GetData()), u"Reason A");
}

TEST_F(MarkupPropertiesTest, TheEngineGetsTheHostsDescriptionsOfAReason) {
  std::u16string asked;
  // The flag lets one handler play both hosts: the one that answers and, later, the one that stays
  // silent.
  bool answer = true;
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id != kRequestRedactionReasonDescriptions || !answer) return;
    asked = com::BstrView(params.rgvarg[4].bstrVal);
    PutAnswer(params.rgvarg[3], com::Variant(std::u16string_view(u"Legal matter")));
    PutAnswer(params.rgvarg[2], com::Variant(std::u16string_view(u"Withheld on legal advice")));
    PutAnswer(params.rgvarg[1], Flag(true));
  };
  CDLUICallback& engine = *control;
  DLString reason(u"Legal"), longDescription;
  // Both flags start opposite to the expected result, so the checks fail if the call leaves them
  // untouched.
  bool found = false, handled = true;
  EXPECT_FALSE(engine.GetRedactionReasonDescriptions(reason, longDescription, found, handled));
  EXPECT_EQ(asked, u"Legal");
  EXPECT_TRUE(found);
  EXPECT_FALSE(handled);
  // The reason is passed in and out: the short description takes the place of the text that was
  // asked about.
  EXPECT_EQ(reason.GetData(), std::u16string(u"Legal matter"));
  EXPECT_EQ(longDescription.GetData(), std::u16string(u"Withheld on legal advice"));
  answer = false;
  // The first call overwrote the reason, so it is set again. The long description is left filled
  // on purpose, so that the last check shows the call empties it.
  reason = u"Legal";
  engine.GetRedactionReasonDescriptions(reason, longDescription, found, handled);
  EXPECT_FALSE(found);
  EXPECT_EQ(longDescription.GetLength(), 0);
}

TEST(HostAnswerText, DropsControlCharactersAndNeverSplitsAPair) {
  // The literal is split after \x7F because the c would otherwise be read as one more hex digit.
  EXPECT_EQ(std::u16string(CleanHostAnswer(DLString(u"a\tb\x7F" u"c\n"), 10).GetData()), u"abc");
  // The emoji takes two UTF-16 units, so the text has four. A cut at three would keep half of the
  // pair, so both halves go and "ab" remains.
  EXPECT_EQ(std::u16string(CleanHostAnswer(DLString(u"ab\U0001F600"), 3).GetData()), u"ab");
  EXPECT_EQ(CleanHostAnswer(DLString(u"abcdef"), 4).GetLength(), 4);
}

}  // namespace
}  // namespace OXU::testing
