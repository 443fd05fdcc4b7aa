// The Find & Redact dialogs as the user types into them, with an owner that records what the
// control is asked to search: the search text each choice makes, what enables Redact and whole
// word, the history, the Enter key in each edit, the From/To range text and its warning, and
// the choices that carry over to the next dialog of the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/Modal.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/PaletteChoice.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/shell/ComboBoxStyleUpdater.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CFindAndRedactDlg.h"
#include "ui/tasks/CFindAndRedactFromToDlg.h"
#include "ui/tasks/EnterKeyEdit.h"

namespace OXU {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Find = CFindAndRedactDlg;
using FromTo = CFindAndRedactFromToDlg;

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

struct RecordingOwner : IFindAndRedactOwner {
  struct Asked {
    std::u16string text, reason;
    bool matchCase, wholeWord;
  };
  int FindAndRedactText(const DLString& text, const DLString& reason, bool matchCase, bool wholeWord) override {
    asked.push_back({Text(text), Text(reason), matchCase, wholeWord});
    return 2;
  }
  int ShowResultMessage(int, int) override { return 33; }
  void SetNewRedactionColour(uint32_t colour) override { colours.push_back(colour); }
  bool ConfirmFromToPrefixes() override {
    ++warnings;
    return confirm;
  }
  std::vector<Asked> asked;
  std::vector<uint32_t> colours;
  int warnings = 0;
  bool confirm = false;
};

class FindAndRedactDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    setup.options = &options;
    setup.defaultColour = 0x0000FF;
  }
  // The box emptied and the text typed into it, key by key.
  Action Type(int combo, std::u16string text) {
    return Action::Run([this, combo, text](HWND dialog) {
      SetDlgItemTextW(dialog, combo, u"");
      SetFocus(EnterKeyEdit::EditOfCombo(GetDlgItem(dialog, combo)));
      driver.Type(text);
    });
  }
  Action Read(std::function<void(HWND)> read) { return Action::Run(std::move(read)); }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static std::vector<std::u16string> Entries(HWND dialog, int id) {
    std::vector<std::u16string> entries;
    const LRESULT count = SendDlgItemMessageW(dialog, id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      std::u16string text(static_cast<size_t>(SendDlgItemMessageW(dialog, id, CB_GETLBTEXTLEN, i, 0)) + 1, u'\0');
      SendDlgItemMessageW(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      entries.push_back(text.c_str());
    }
    return entries;
  }
  void RunFind(std::vector<Action> steps) {
    steps.push_back(Action::Click(Find::kClose));
    driver.Answer(Match::Dialog(Find::kTemplate), steps);
    EXPECT_EQ(Find(setup, owner).DoModal(nullptr), Find::kClose);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
  }
  void RunFromTo(std::vector<Action> steps) {
    steps.push_back(Action::Click(FromTo::kClose));
    driver.Answer(Match::Dialog(FromTo::kTemplate), steps);
    EXPECT_EQ(FromTo(setup, owner).DoModal(nullptr), FromTo::kClose);
    EXPECT_EQ(driver.PendingAnswers(), 0u);
  }

  oxu::win::testing::Driver driver;
  CRedactionOptions options;
  RedactionDialogSetup setup;
  RecordingOwner owner;
};

// One dialog of the process after the other: whole word starts checked, and each choice is
// there again in the next dialog. The choices live as long as the process, and any test may
// have run a dialog before: the two run in a process of their own, started afresh.
TEST_F(FindAndRedactDialogs, TheChecksStartWithWholeWordAndCarryOver) {
  const auto dialogs = [this] {
    bool whole = false, regex = true;
    RunFind({Read([&](HWND d) { whole = IsItemChecked(d, Find::kWholeWord), regex = IsItemChecked(d, Find::kRegex); }),
             Action::Click(Find::kWholeWord), Action::Click(Find::kMatchCase), Type(Find::kSearch, u"x"),
             Action::Click(Find::kRedact)});
    const bool firstAsNew = whole && !regex;
    bool matchCase = false;
    RunFind({Read([&](HWND d) { whole = IsItemChecked(d, Find::kWholeWord), matchCase = IsItemChecked(d, Find::kMatchCase); })});
    const bool carriedOver = !whole && matchCase && owner.asked.size() == 1 && owner.asked[0].matchCase &&
                             owner.colours == std::vector<uint32_t>{0x0000FF};
    std::fprintf(stderr, "first %s, next %s\n", firstAsNew ? "as new" : "NOT as new",
                 carriedOver ? "carried over" : "NOT carried over");
    std::exit(firstAsNew && carriedOver ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(dialogs(), ::testing::ExitedWithCode(0), "first as new, next carried over");
}

// What each text searches, and what it enables: Redact, and whole word for plain words only.
TEST_F(FindAndRedactDialogs, EachTextSearchesAsItsKindAsks) {
  const struct {
    const char16_t* typed;
    bool regex;
    bool redactEnabled;
    bool wholeWordEnabled;
    const char16_t* searched;
    bool wholeWord;
  } cases[] = {
      {u"a.c", true, true, false, u"regex::a.c", false},
      {u"regex:i:a.c", true, true, false, u"regex:i:a.c", false},
      {u"john", false, true, true, u"john", true},
      {u"phrase::john smith", false, true, false, u"phrase::john smith", false},
      {u"[abc]", false, true, false, u"[abc]", false},
      {u"\\#\\#", false, true, false, u"\\#\\#", false},
      {u"phrase::", false, false, false, nullptr, false},
      {u"phrase::", true, true, false, u"regex::phrase::", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed)));
    owner.asked.clear();
    bool redact = false, whole = false;
    std::vector<Action> steps;
    steps.push_back(Read([&](HWND d) { CheckItem(d, Find::kWholeWord, true), CheckItem(d, Find::kRegex, c.regex); }));
    steps.push_back(Type(Find::kSearch, c.typed));
    steps.push_back(Read([&](HWND d) { redact = Enabled(d, Find::kRedact), whole = Enabled(d, Find::kWholeWord); }));
    steps.push_back(Action::Click(Find::kRedact));
    RunFind(steps);
    EXPECT_EQ(redact, c.redactEnabled);
    EXPECT_EQ(whole, c.wholeWordEnabled);
    if (c.searched == nullptr) {
      EXPECT_TRUE(owner.asked.empty());
      continue;
    }
    ASSERT_EQ(owner.asked.size(), 1u);
    EXPECT_EQ(owner.asked[0].text, c.searched);
    EXPECT_EQ(owner.asked[0].wholeWord, c.wholeWord);
    EXPECT_EQ(Text(options.GetSearchStrings().front()), c.typed) << "the history keeps the text as typed";
  }
}

// "Smith" after "smith": the box holds the text once, at its end; Enter in the search edit
// redacts, Enter in the reason edit does nothing (the dialog stays, nothing is searched).
TEST_F(FindAndRedactDialogs, TheHistoryHoldsATextOnceAndEnterRedactsOnlyFromTheSearch) {
  std::vector<std::u16string> entries;
  RunFind({Type(Find::kSearch, u"smith"), Action::Key(VK_RETURN), Type(Find::kSearch, u"Jones"), Action::Key(VK_RETURN),
           Type(Find::kSearch, u"Smith"), Action::Key(VK_RETURN),
           Read([&](HWND d) { SetFocus(EnterKeyEdit::EditOfCombo(GetDlgItem(d, Find::kReason))); }),
           Action::Key(VK_RETURN), Read([&](HWND d) { entries = Entries(d, Find::kSearch); })});
  EXPECT_EQ(entries, (std::vector<std::u16string>{u"Jones", u"Smith"}));
  EXPECT_EQ(owner.asked.size(), 3u);
}

TEST_F(FindAndRedactDialogs, FromToSearchesTheRangeAndWarnsOfSearchKinds) {
  RunFromTo({Type(FromTo::kFrom, u"Dear"), Type(FromTo::kTo, u"Regards"), Action::Click(FromTo::kRedact),
             Action::Click(FromTo::kIncludeEnd), Type(FromTo::kTo, u"Regards"), Action::Key(VK_RETURN),
             Type(FromTo::kFrom, u"name:a:x"), Action::Click(FromTo::kRedact), Type(FromTo::kFrom, u"Phrase:x"),
             Action::Click(FromTo::kRedact)});
  ASSERT_EQ(owner.asked.size(), 3u);
  EXPECT_EQ(owner.asked[0].text, u"Dear\\^Regards");
  EXPECT_EQ(owner.asked[1].text, u"Dear\\~Regards") << "Enter in the to edit";
  EXPECT_EQ(owner.asked[2].text, u"name:a:x\\~Regards");
  EXPECT_FALSE(owner.asked[0].wholeWord);
  EXPECT_EQ(owner.warnings, 1) << "only the text that begins with a search kind";
  EXPECT_FALSE(options.GetIncludeEndText());
  EXPECT_EQ(Text(options.GetFromPhrases().front()), u"name:a:x");
  bool include = true;
  std::vector<std::u16string> from;
  RunFromTo({Read([&](HWND d) { include = IsItemChecked(d, FromTo::kIncludeEnd), from = Entries(d, FromTo::kFrom); })});
  EXPECT_FALSE(include);
  EXPECT_EQ(from.size(), 2u) << "Dear and name:a:x; the refused text was not kept";
}

// The colour picked from the colour button's palette is the colour both dialogs redact in; a
// popup closed with Escape keeps the colour shown.
TEST_F(FindAndRedactDialogs, ThePaletteColourIsTheRedactionColour) {
  const Action escape = Action::Run([this](HWND dialog) {
    driver.Answer(Match::Dialog(CColorSelectionDlg::kTemplate), {Action::Key(VK_ESCAPE)});
    driver.ClickControl(dialog, Find::kColour);
  });
  RunFind({testsupport::PickFromPalette(driver, Find::kColour), Type(Find::kSearch, u"x"), Action::Click(Find::kRedact)});
  RunFind({escape, Type(Find::kSearch, u"x"), Action::Click(Find::kRedact)});
  RunFromTo({testsupport::PickFromPalette(driver, FromTo::kColour), Type(FromTo::kFrom, u"a"), Type(FromTo::kTo, u"b"),
             Action::Click(FromTo::kRedact)});
  EXPECT_EQ(owner.colours, (std::vector<uint32_t>{testsupport::kPaletteBlue, 0x0000FF, testsupport::kPaletteBlue}));
}

// The reason box is made a drop-down list only when reasons of the user's own are not allowed,
// and no style record or hook is left behind either way.
TEST_F(FindAndRedactDialogs, TheReasonBoxIsAListOnlyWithoutUserReasons) {
  for (const char16_t* allowed : {u"false", u"true"}) {
    options.SetOption(CRedactionOptions::kAllowUserReasons, allowed);
    bool editable[2] = {};
    const auto reasonEditable = [](bool& into) {
      return Action::Run([&into](HWND dialog) {
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        into = GetComboBoxInfo(GetDlgItem(dialog, Find::kReason), &info) && info.hwndItem != nullptr;
      });
    };
    RunFind({reasonEditable(editable[0])});
    RunFromTo({reasonEditable(editable[1])});
    const bool expected = allowed[0] == u't';
    EXPECT_EQ(editable[0], expected) << "Find & Redact, user reasons " << expected;
    EXPECT_EQ(editable[1], expected) << "From/To, user reasons " << expected;
    EXPECT_EQ(ComboBoxStyleUpdater::Instance().PendingCount(), 0u);
    EXPECT_FALSE(ComboBoxStyleUpdater::Instance().IsHookInstalled());
  }
}

// The histories and the reasons tell texts apart by their case: "dear" after "Dear" is a second
// entry, and a text used again moves to the end; a reason of the user's own stays as typed for
// the next search although a listed reason differs from it only in case.
TEST_F(FindAndRedactDialogs, TheBoxesTellTextsApartByTheirCase) {
  std::vector<std::u16string> from;
  RunFromTo({Type(FromTo::kFrom, u"Dear"), Type(FromTo::kTo, u"Regards"), Action::Click(FromTo::kRedact),
             Type(FromTo::kFrom, u"dear"), Type(FromTo::kTo, u"Regards"), Action::Click(FromTo::kRedact),
             Type(FromTo::kFrom, u"Dear"), Type(FromTo::kTo, u"Regards"), Action::Click(FromTo::kRedact),
             Read([&](HWND d) { from = Entries(d, FromTo::kFrom); })});
  EXPECT_EQ(from, (std::vector<std::u16string>{u"dear", u"Dear"}));

  owner.asked.clear();
  options.SetOption(CRedactionOptions::kAllowUserReasons, u"true");
  options.AddReason(u"Privacy", true);
  RunFind({Type(Find::kReason, u"privacy"), Type(Find::kSearch, u"x"), Action::Click(Find::kRedact),
           Type(Find::kSearch, u"y"), Action::Click(Find::kRedact)});
  ASSERT_EQ(owner.asked.size(), 2u);
  EXPECT_EQ(owner.asked[0].reason, u"privacy");
  EXPECT_EQ(owner.asked[1].reason, u"privacy") << "the reason typed, not the listed one";
}

// Dropped, the reason list is as high as its reasons, ten of them at most, in both dialogs; the
// box itself stays as high as its field.
TEST_F(FindAndRedactDialogs, TheReasonListDropsAsHighAsTenReasonsAtMost) {
  const int edges = 4 * GetSystemMetrics(SM_CYEDGE);
  for (int reasons : {3, 12}) {
    SCOPED_TRACE(reasons);
    for (int i = static_cast<int>(options.GetReasons().size()); i < reasons; ++i) {
      const std::string name = "Reason " + std::to_string(i);
      options.AddReason(DLString(std::u16string(name.begin(), name.end()).c_str()), false);
    }
    ASSERT_EQ(static_cast<int>(options.GetReasons().size()), reasons);
    int listHeight[2] = {}, itemHeight[2] = {}, fieldHeight[2] = {}, boxHeight[2] = {};
    const auto drop = [&](int n, int reason) {
      return Read([&, n, reason](HWND d) {
        HWND box = GetDlgItem(d, reason);
        SendMessageW(box, CB_SHOWDROPDOWN, TRUE, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof info;
        GetComboBoxInfo(box, &info);
        RECT list{}, own{};
        GetClientRect(info.hwndList, &list);
        GetWindowRect(box, &own);
        listHeight[n] = list.bottom;
        boxHeight[n] = own.bottom - own.top;
        itemHeight[n] = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, 0, 0));
        fieldHeight[n] = static_cast<int>(SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        SendMessageW(box, CB_SHOWDROPDOWN, FALSE, 0);
      });
    };
    RunFind({drop(0, Find::kReason)});
    RunFromTo({drop(1, FromTo::kReason)});
    for (int n : {0, 1}) {
      ASSERT_GT(itemHeight[n], 0);
      EXPECT_EQ(listHeight[n], itemHeight[n] * std::min(reasons, 10) + edges) << "dialog " << n;
      EXPECT_EQ(boxHeight[n], fieldHeight[n]) << "dialog " << n;
    }
  }
}

}  // namespace
}  // namespace OXU
