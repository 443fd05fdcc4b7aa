// Mail through the real xdg-email: the test registers a mail handler of its own (a desktop file
// under XDG_DATA_HOME, made the default with xdg-mime) that records the address it is given.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "OptionsTestSupport.h"
#include "ui/customisation/options/SendFileByMail.h"

using namespace OXU;
using namespace options_test;

namespace {

// Sets the variables for its lifetime and takes away those that would pick a desktop's mailer.
class Environment {
 public:
  // The given values and the removals both go through Change, so the destructor can undo them all
  // in the same way.
  explicit Environment(const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) Change(name, value.c_str());
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                             "MATE_DESKTOP_SESSION_ID", "MAILER", "BROWSER", "WAYLAND_DISPLAY"})
      Change(name, nullptr);
  }
  // The flag saved with each value separates a variable that was unset from one that was set but
  // empty: the first is removed again, the second is set back to "".
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value.first)
        ::setenv(name.c_str(), value.second.c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

 private:
  void Change(const std::string& name, const char* value) {
    const char* earlier = std::getenv(name.c_str());
    // emplace keeps an existing entry, so a name changed twice still goes back to the value it had
    // before the first change. The text is copied here because the pointer from getenv may not
    // stay valid once the variable is changed.
    saved_.emplace(name, std::make_pair(earlier != nullptr, earlier != nullptr ? std::string(earlier) : std::string()));
    if (value != nullptr)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }
  std::map<std::string, std::pair<bool, std::string>> saved_;
};

// "%41" and "+"-free percent decoding, as the mailto address carries its fields.
std::string Decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

class SendFileByMailTest : public ::testing::Test {
 protected:
  // The order matters. The variables must point into the scratch folder before xdg-mime runs, or
  // it would change the default mailer of the person running the tests. A skip here also keeps the
  // test's body from running.
  void SetUp() override {
    if (!HaveCommand("xdg-email") || !HaveCommand("xdg-mime")) GTEST_SKIP() << "xdg-email (xdg-utils) is missing";
    std::filesystem::create_directories(folder.path() / "data/applications");
    std::filesystem::create_directories(folder.path() / "config");
    // Writes its first argument to "received" with nothing added, so that file's existence also
    // tells whether the mailer was started.
    const std::string recorder = folder.Native("recorder.sh");
    testsupport::WriteBytes(recorder, "#!/bin/sh\nprintf '%s' \"$1\" > '" + folder.Native("received") + "'\n");
    ::chmod(recorder.c_str(), 0700);
    // "%u" in the Exec line is replaced by the mailto address, and the MimeType line is what
    // offers this entry as a handler for such addresses.
    testsupport::WriteBytes(folder.Native("data/applications/oxu-test-mailer.desktop"),
                            "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + recorder +
                                " %u\nMimeType=x-scheme-handler/mailto;\n");
    // XDG_DATA_DIRS names the scratch folder too, so the handlers installed on the system are not
    // found.
    environment = std::make_unique<Environment>(std::map<std::string, std::string>{
        {"XDG_DATA_HOME", folder.Native("data")}, {"XDG_CONFIG_HOME", folder.Native("config")},
        {"XDG_DATA_DIRS", folder.Native("data")}, {"HOME", folder.path().string()},
        // The opener asks the handlers only when a display is named; none need answer.
        {"DISPLAY", ":9999"}});
    ASSERT_EQ(std::system("xdg-mime default oxu-test-mailer.desktop x-scheme-handler/mailto"), 0);
    testsupport::WriteBytes(folder.Native("site export.pdf"), "%PDF-1.4\n");
  }
  // Restores the variables before the next test. After a skip the pointer may still be null, and
  // the reset then does nothing.
  void TearDown() override { environment.reset(); }
  std::string Received() const { return Decoded(testsupport::ReadBytes(folder.Native("received"))); }

  testsupport::ScratchFolder folder;
  std::unique_ptr<Environment> environment;
};

TEST_F(SendFileByMailTest, TheMailerGetsTheSubjectTheNoteAndTheAttachment) {
  const DLString attachment = PathIn(folder, "site export.pdf");
  // The subject has to arrive letter for letter. An "&" left unencoded would end the subject field
  // of the address, and quotes, ";" or "$(echo no)" would change the text if a shell interpreted
  // them. The blank in the attachment's name tests the same for the path.
  ASSERT_TRUE(SendFileByMail(Text("Plan \xC3\xA9 & 'quote'; $(echo no)"), u"Open it with the viewer.", {attachment}));
  const std::string received = Received();
  EXPECT_NE(received.find("subject=Plan \xC3\xA9 & 'quote'; $(echo no)"), std::string::npos) << received;
  EXPECT_NE(received.find("body=Open it with the viewer."), std::string::npos) << received;
  EXPECT_NE(received.find("attach=" + folder.Native("site export.pdf")), std::string::npos) << received;
}

TEST_F(SendFileByMailTest, AnEmptyListSendsNoAttachmentAndBadPathsSendNothing) {
  ASSERT_TRUE(SendFileByMail(u"Subject", u"", {}));
  EXPECT_EQ(Received().find("attach="), std::string::npos);
  // Removes what the successful mail recorded, so the last check speaks only of the two refused
  // ones. The second of these names a folder that does exist, which is still no attachment.
  std::filesystem::remove(folder.path() / "received");
  EXPECT_FALSE(SendFileByMail(u"Subject", u"", {PathIn(folder, "gone.pdf")})) << "xdg-email reports the missing file";
  EXPECT_FALSE(SendFileByMail(u"Subject", u"", {PathIn(folder, "data/")}));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "received"));
}

TEST(AttachmentFileNameTest, TheLastComponentOfThePath) {
  // If the path has a backslash, the name starts after the last one and slashes stay part of it:
  // "/x\\y/z" gives "y/z". Only a path without backslashes is split at its last slash. A path that
  // ends in its separator gives an empty name.
  struct Case {
    const char16_t* path;
    const char* name;
  } const cases[] = {{u"C:\\out\\", ""}, {u"C:\\out\\a.pdf", "a.pdf"}, {u"/tmp/b.tiff", "b.tiff"}, {u"c.csf", "c.csf"},
                     {u"/x\\y/z", "y/z"}};
  for (const Case& c : cases) EXPECT_EQ(Utf8(AttachmentFileName(c.path)), c.name) << c.name;
}

}  // namespace
