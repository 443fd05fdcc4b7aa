// An exported file handed to the mail program: a hand-over that fails tells the user so, and
// the file stays for the mail program until the control closes.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileRequestControl.h"
#include "control/services/ZODFileIO.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

class MailExportTest : public DriverTest {
 protected:
  FileRequestControl control;
};

TEST_F(MailExportTest, AFailedHandOverSaysSoAndTheExportStaysUntilTheControlCloses) {
  std::u16string message;
  driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([&](HWND box) {
                                                       char16_t text[256] = {};
                                                       GetDlgItemTextW(box, 0xFFFF, text, 256);
                                                       message = text;
                                                     }),
                                                     Action::Click(IDOK)});
  std::string exported;
  {
    ZODFileIO files{nullptr, &control};
    const DLString file = files.CreateTempFile(u"pdf");
    ASSERT_NE(file.GetLength(), 0);
    exported = Narrow(file);
    // The mail program refuses a file that is gone.
    std::filesystem::rename(exported, exported + ".moved");
    EXPECT_FALSE(files.MailExportedFile(u"plan.pdf", u"note", file));
    EXPECT_EQ(message, u"Unable to create mail message");
    std::filesystem::rename(exported + ".moved", exported);
    EXPECT_TRUE(std::filesystem::exists(exported));
  }
  EXPECT_FALSE(std::filesystem::exists(exported)) << "the control's close takes its exports";
}

}  // namespace
}  // namespace OXU::testing
