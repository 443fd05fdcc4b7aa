// The user's signature marks from the host's side: their text forms through
// GetSignatureStrings, and SignAll signing the edit markup's signature markups with the host
// asked before each one and told at the end.
#include <gtest/gtest.h>

#include <utility>

#include "MarkupFilesFixture.h"
#include "control/automation/COxAnswers.h"
#include "markup/model/RedlineSignatureElement.h"
#include "view/IRedlineableController.h"
#include "view/ZODRedlineableController.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr DISPID kAllSigned = 107;
constexpr DISPID kPreSignatureItemSign = 110;

class SignatureMembersTest : public MarkupFilesTest {
 protected:
  CRedlineSignatureElement* Placeholder(const std::u16string& id, RedlineSignatureType type) {
    auto* signature = dynamic_cast<CRedlineSignatureElement*>(control->entityManager->FindMarkup(DLString(id.c_str())));
    EXPECT_NE(signature, nullptr);
    if (signature != nullptr) signature->SetSignatureType(type);
    return signature;
  }
  SignatureStrings& Marks() { return control->markupManager->GetSignatureStrings(); }
  // The counts of the last AllSigned: placeholders and signed ones.
  std::pair<long, long> allSigned{-1, -1};
};

TEST_F(SignatureMembersTest, TheMarksTextFormsComeInTheHostsOrder) {
  Open();
  Marks().GetItem(2)->Text = u"Jane";
  Marks().GetItem(4)->Parse(4, DLString(u"false<|>x<|>false<|>seal.png"));
  std::vector<com::ComPtr<IOxStringAnswer>> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(NewStringAnswer());
  ASSERT_EQ(viewer->GetSignatureStrings(nullptr, nullptr, nullptr, answers[0].Get(), answers[1].Get(), answers[2].Get(),
                                        answers[3].Get(), answers[4].Get()),
            S_OK);
  std::vector<std::u16string> texts;
  for (const auto& answer : answers) texts.emplace_back(ReadAnswer(answer.Get()).GetData());
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"true<|>true<|>true<|>", u"true<|>true<|>true<|>",
                                                  u"false<|>true<|>false<|>seal.png", u"true<|>true<|>true<|>Jane",
                                                  u"true<|>true<|>true<|>"}));
  EXPECT_EQ(viewer->GetSignatureStrings(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), S_OK);
}

TEST_F(SignatureMembersTest, SignAllSignsWhatItCanAndAsksAboutTheRest) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Signature", u"", 0.1, 0.1, 0.3, 0.2},
                                  {"Signature", u"", 0.1, 0.5, 0.3, 0.6},
                                  {"Signature", u"", 0.5, 0.5, 0.7, 0.6}});
  ASSERT_EQ(ids.size(), 3u);
  CRedlineSignatureElement* date = Placeholder(ids[0], kSignatureDate);
  CRedlineSignatureElement* name = Placeholder(ids[1], kSignatureName);
  CRedlineSignatureElement* refused = Placeholder(ids[2], kSignatureTitle);
  Marks().GetItem(5)->Text = u"Director";
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id == kAllSigned) allSigned = {params.rgvarg[3].lVal, params.rgvarg[2].lVal};
    if (id == kPreSignatureItemSign && std::u16string(com::BstrView(params.rgvarg[3].bstrVal)) == ids[2]) {
      const auto allow = com::ComPtr<IOxBoolAnswer>::QueryFrom(params.rgvarg[0].pdispVal);
      allow->put_Answer(VARIANT_FALSE);
    }
  };

  // No name is known and the host refuses the title: the date alone is signed, and the user
  // declines to see the marks.
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kNo)});
  EXPECT_EQ(viewer->SignAll(), S_OK);
  EXPECT_TRUE(date->HasSignature()) << "the date needs no mark";
  EXPECT_FALSE(name->HasSignature());
  EXPECT_FALSE(refused->HasSignature());
  EXPECT_EQ(Count(kPreSignatureItemSign), 3);
  EXPECT_EQ(allSigned, std::make_pair(3L, 1L));

  Marks().GetItem(2)->Text = u"Jane";
  log->reply = [&](DISPID id, DISPPARAMS& params) {
    if (id == kAllSigned) allSigned = {params.rgvarg[3].lVal, params.rgvarg[2].lVal};
  };
  EXPECT_EQ(viewer->SignAll(), S_OK);
  EXPECT_TRUE(name->HasSignature());
  EXPECT_TRUE(refused->HasSignature());
  EXPECT_EQ(allSigned, std::make_pair(2L, 2L));
  // All are signed: nothing is collected, the host hears 0 and 0 and nobody is asked.
  EXPECT_EQ(viewer->SignAll(), S_OK);
  EXPECT_EQ(allSigned, std::make_pair(0L, 0L));
  EXPECT_EQ(Count(kAllSigned), 3);
  constexpr int kUndo = 3;
  control->GetMarkupController()->GetController()->ZoomCommand(kUndo);
  EXPECT_FALSE(name->HasSignature()) << "one signing pass is one undo step";
  EXPECT_FALSE(refused->HasSignature());
  EXPECT_TRUE(date->HasSignature());
}

}  // namespace
}  // namespace OXU::testing
