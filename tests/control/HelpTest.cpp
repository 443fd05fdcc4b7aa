// Help through the host, a help address or the help file beside the module; the language the
// resources and the help file follow; the query that describes the product.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "control/ViewerControlFixture.h"
#include "control/services/CControlParameters.h"
#include "platform/kernel/utf16_path.h"
#include "platform/shell/shell.h"
#include "support/FakeOpener.h"

namespace OXU::testing {
namespace {

constexpr DISPID kDisplayHelp = 7;
constexpr DISPID kRequestVersionForUrl = 121;

// Built from the pointer and the length together, so the comparison does not depend on a
// terminator.
std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

// The user's language for the life of the object.
class LanguageScope {
 public:
  // LC_ALL is process-wide, so the scope must be in place before the control reads the language
  // and must end with the test.
  explicit LanguageScope(const char* locale) {
    // The value is copied before setenv runs, because the pointer getenv returns may not survive a
    // change of the variable.
    if (const char* all = std::getenv("LC_ALL")) saved_ = all, hadValue_ = true;
    ::setenv("LC_ALL", locale, 1);
  }
  ~LanguageScope() {
    if (hadValue_) {
      ::setenv("LC_ALL", saved_.c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }

 private:
  std::string saved_;
  // Tells a variable that was set but empty from one that was not set, so that the destructor
  // restores the first and removes the second.
  bool hadValue_ = false;
};

// A help file beside the test program, which is the control's module here.
class HelpFileBesideModule {
 public:
  explicit HelpFileBesideModule(const std::string& name)
      : path_(std::filesystem::canonical("/proc/self/exe").parent_path() / name) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // test looks for it.
    std::ofstream(path_) << "help";
  }
  ~HelpFileBesideModule() { std::filesystem::remove(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class HelpTest : public ViewerControlTest {
 protected:
  void SetParameter(const char16_t* name, const char16_t* value) {
    control->GetParameters()->SetParameter(DLString(name), DLString(value));
  }
};

TEST_F(HelpTest, TheHostShowsHelpWhenItAsks) {
  Activate();
  testsupport::FakeOpener opener;
  oxu::shell::HelpRecorder recorder;
  // A path that leads nowhere: the recorder below would show an attempt to use the help file.
  control->helpFilePath = u"/nonexistent/help.chm";
  // Any nonzero value would do for a flag; 5 is chosen so that the getter below shows it
  // normalised to 1.
  EXPECT_EQ(viewer->put_RequestHelpDisplay(5), S_OK);
  EXPECT_EQ(viewer->put_LaunchUrlHelp(1), S_OK);
  EXPECT_EQ(viewer->put_HelpUrl(com::Bstr(u"https://help.example/h").Get()), S_OK);
  LONG flag = 0;
  EXPECT_EQ(viewer->get_RequestHelpDisplay(&flag), S_OK);
  EXPECT_EQ(flag, 1);
  // Drops the events of activation, so that the exact list below holds only what DisplayHelpTopic
  // fires.
  log->events.clear();
  EXPECT_EQ(viewer->DisplayHelpTopic(12), S_OK);
  ASSERT_EQ(log->Ids(), (std::vector<DISPID>{kDisplayHelp}));
  EXPECT_EQ(log->events[0].number, 12);
  EXPECT_TRUE(recorder.Requests().empty());
  EXPECT_FALSE(opener.Ran());
}

TEST_F(HelpTest, HelpByAddressOpensTheAddressWithTheContext) {
  Activate();
  testsupport::FakeOpener opener;
  oxu::shell::HelpRecorder recorder;
  control->helpFilePath = u"/nonexistent/help.chm";
  EXPECT_EQ(viewer->put_LaunchUrlHelp(1), S_OK);
  // Without an address nothing opens, not even the help file.
  EXPECT_EQ(viewer->DisplayHelpTopic(12), S_OK);
  EXPECT_TRUE(recorder.Requests().empty());
  EXPECT_EQ(viewer->put_HelpUrl(com::Bstr(u"https://help.example/h").Get()), S_OK);
  EXPECT_EQ(viewer->DisplayHelpTopic(12), S_OK);
  // The topic becomes the HContext query value, here 12. The single line also shows that the call
  // made without an address passed nothing to the opener.
  EXPECT_EQ(opener.WaitForArguments(), "https://help.example/h?HContext=12\n");
  EXPECT_TRUE(recorder.Requests().empty());
}

TEST_F(HelpTest, TheHelpFileBesideTheModuleFollowsTheLanguage) {
  // The process id keeps test programs running at the same time from sharing or removing each
  // other's file.
  const std::string base = "oxu-help-" + std::to_string(::getpid());
  const HelpFileBesideModule file(base + "_DEU.chm");
  Activate();
  // The parameter holds the name without a language and with a leading backslash; the lookup puts
  // the language before the extension, so \oxu-help-42.chm with DEU finds oxu-help-42_DEU.chm.
  SetParameter(u"alternatehelpfilebasename", Text(DLString(("\\" + base + ".chm").c_str())).c_str());
  ASSERT_TRUE(control->FindHelpFile(DLString(u"DEU")));
  // Compares the files themselves, since the two paths may be spelt differently.
  EXPECT_TRUE(std::filesystem::equivalent(kernel::NativePath(control->helpFilePath.GetData()), file.path()));
  EXPECT_FALSE(control->FindHelpFile(DLString(u"FRA")));  // no such file: the path stays

  oxu::shell::HelpRecorder recorder;
  EXPECT_EQ(viewer->DisplayHelpTopic(0), S_OK);
  EXPECT_EQ(viewer->DisplayHelpTopic(12), S_OK);
  const auto requests = recorder.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].file, Text(control->helpFilePath));
  EXPECT_EQ(requests[0].topic, 0);
  EXPECT_EQ(requests[1].topic, 12);
}

TEST_F(HelpTest, AHelpFileNameCannotLeaveTheModuleFolder) {
  Activate();
  // A step to the parent folder, an absolute path, a drive prefix and a bare separator with no
  // name after it.
  for (const char16_t* name : {u"\\..\\guide.chm", u"/etc/guide.chm", u"c:guide.chm", u"\\"}) {
    SetParameter(u"alternatehelpfilebasename", name);
    EXPECT_FALSE(control->FindHelpFile(DLString(u"DEU"))) << DLString(name).GetLength();
  }
}

TEST_F(HelpTest, WithoutALanguageLibraryTheOwnResourcesServe) {
  const LanguageScope german("de_DE.UTF-8");
  Activate();
  EXPECT_EQ(control->GetResourceModule(), ControlModule());
  EXPECT_TRUE(control->englishResourceFallback);  // no help file for DEU or ENU either
}

TEST_F(HelpTest, AHelpFileInTheUsersLanguageNeedsNoFallback) {
  const LanguageScope german("de_DE.UTF-8");
  const std::string base = "oxu-help-" + std::to_string(::getpid());
  const HelpFileBesideModule file(base + "_DEU.chm");
  // Set before Activate, because the fallback is decided during activation and no later call to
  // FindHelpFile is made here.
  SetParameter(u"alternatehelpfilebasename", Text(DLString(("\\" + base + ".chm").c_str())).c_str());
  Activate();
  EXPECT_FALSE(control->englishResourceFallback);
  EXPECT_TRUE(std::filesystem::equivalent(kernel::NativePath(control->helpFilePath.GetData()), file.path()));
}

TEST_F(HelpTest, TheProductQueryNamesProductVersionAndLanguage) {
  Activate();
  const std::u16string version = Get(&IOrlixClientXView_1::get_VersionString);
  const std::u16string head = std::u16string(u"productname=") + kProductName + u"&version=";
  EXPECT_EQ(Text(control->BuildProductInfoQuery(3)), head + version + u"&localization=EN&TopicID=3");
  // A topic of -1 leaves TopicID out, while 0, used below, still counts as a topic and is written.
  EXPECT_EQ(Text(control->BuildProductInfoQuery(-1)), head + version + u"&localization=EN");
  // From here on the host answers the version request, and its answer replaces the control's own
  // version in the query.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    // Other events pass through here too, and their first argument need not be an object.
    if (id != kRequestVersionForUrl) return;
    const auto answer = com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[0].pdispVal);
    answer->put_Answer(com::Bstr(u"7.1").Get());
  };
  EXPECT_EQ(Text(control->BuildProductInfoQuery(0)), head + u"7.1&localization=EN&TopicID=0");
}

}  // namespace
}  // namespace OXU::testing
