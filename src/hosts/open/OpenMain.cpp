// oxu-open FILE [--kind KIND] [--dialogs FOLDER]: opens a document as the viewer control does,
// through its triad manager, and shows the errors the user would be shown: the open's result and
// the engine's warnings become control errors, and each error dialog is answered with OK by the
// window system's headless driver. Every dialog is printed (its title, then its text); with
// --dialogs each is also written as FOLDER/error-N.png. KIND is the source format ("xdl",
// "csf"...); without it the kind comes as the control takes it (its extension when the viewer
// opens that kind, else the content's), and a kind the viewer does not open is refused as the
// control refuses it. Secured files open without passwords here. A file that does not open is
// also named on standard error with the reason, in one line.
// Exit status: 0 opened, 1 the open failed, 2 wrong arguments.
#include <cstdio>
#include <cstring>
#include <string>

#include "control/services/CDLOXErrorManager.h"
#include "control/services/COXErrorDlg.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODDetailedErrorMsgDlg.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "generator/IDLInsertInterface.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/HostOutput.h"
#include "hosts/io/SourceCheck.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr const char* kProgram = "oxu-open";
constexpr int kErrorUnsupportedKind = 15;
constexpr const char* kUsage =
    "usage: oxu-open FILE [--kind KIND] [--dialogs FOLDER]\n"
    "exit status: 0 opened, 1 not opened, 2 usage\n";

std::string Utf8(const OXU::DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

std::string ItemText(HWND dialog, int id) {
  char16_t text[2048] = {};
  GetDlgItemTextW(dialog, id, text, 2048);
  return kernel::ToUtf8(text);
}

// The control as this host plays it: no window of its own, the program's resources, the opened
// file's name as the document title, no host answers to the display requests.
class ConsoleControl : public OXU::IControlOwner {
 public:
  explicit ConsoleControl(OXU::DLString title) : title_(std::move(title)) {}

  HWND GetControlWindow() override { return nullptr; }
  HINSTANCE GetResourceModule() override { return nullptr; }
  bool IsDocumentLoaded() override { return documentLoaded; }
  OXU::DLString GetDocumentTitle(bool evenWithoutDocument) override {
    return documentLoaded || evenWithoutDocument ? title_ : OXU::DLString();
  }
  OXU::DLString GetActiveDocumentFileKind() override { return kind; }
  OXU::DLString GetExpiryText() override { return u"Never"; }
  int GetXRefWarningLevel(int) override { return OXU::kEffectWarn; }
  int GetCompareViewMode() override { return 5; }
  std::array<uint8_t, 16> GetInitialViewRecord() override { return {}; }
  bool GetForceDocViewBehavior() override { return false; }
  bool GetSuppressInfoMessages() override { return false; }
  void FireRequestInfoMessageDisplay(int, const OXU::DLString&, long&) override {}
  bool FireRequestInfoMessageDisplayEx(int, const OXU::DLString&, bool&) override { return false; }
  void DisplayHelpTopic(int) override {}
  void CreateFocusViewDialog() override {}
  // No passwords are asked here: the host keeps the password dialogs away and has no network
  // password to give.
  bool IsCommandAvailable(int) override { return false; }
  void StopBusyAnimation() override {}
  void FireFileIsPasswordProtected(int, long& prompt) override { prompt = 0; }
  bool FireRequestNetworkCSFPassword(OXU::DLString&) override { return false; }
  OXU::CDLUICallback* GetUICallback() override { return &uiCallback_; }
  OXU::IGeneratorReport_Callback* GetGeneratorReportCallback() override { return &reportCallback_; }
  OXU::CSCFReadingCallback* GetReadingCallback() override { return nullptr; }

  bool documentLoaded = false;
  OXU::DLString kind;

 private:
  OXU::DLString title_;
  OXU::CDLUIDoNothingCallback uiCallback_;
  // Loaders call back into this program, as they call back into the control.
  OXU::CGeneratorDoNothingCallback reportCallback_{GetInsertHostModule()};
};

// Prints the dialog, writes its picture when asked, and presses OK.
class DialogAnswers {
 public:
  DialogAnswers(oxu::win::testing::Driver& driver, std::string folder) : driver_(driver), folder_(std::move(folder)) {}

  void Expect(int count) {
    using oxu::win::testing::Action;
    for (int i = 0; i < count; ++i) {
      driver_.Answer(oxu::win::testing::Match::Kind(oxu::win::ModalKind::Dialog),
                     {Action::Run([this](HWND dialog) { Report(dialog); }), Action::Run([](HWND dialog) {
                        const bool detailed = GetDlgItem(dialog, OXU::ZODDetailedErrorMsgDlg::kMessage) != nullptr;
                        EndDialog(dialog, detailed ? IDOK : OXU::COXErrorDlg::kOk);
                      })});
    }
  }
  bool Failed() const { return failed_; }

 private:
  void Report(HWND dialog) {
    char16_t caption[256] = {};
    GetWindowTextW(dialog, caption, 256);
    std::printf("dialog %d: %s\n", ++shown_, kernel::ToUtf8(caption).c_str());
    const bool detailed = GetDlgItem(dialog, OXU::ZODDetailedErrorMsgDlg::kMessage) != nullptr;
    std::string text = ItemText(dialog, detailed ? OXU::ZODDetailedErrorMsgDlg::kMessage : OXU::COXErrorDlg::kText);
    if (detailed) text += "\n" + ItemText(dialog, OXU::ZODDetailedErrorMsgDlg::kDetails);
    for (size_t at; (at = text.find('\r')) != std::string::npos;) text.erase(at, 1);
    for (size_t start = 0; start < text.size();) {
      const size_t end = text.find('\n', start);
      std::printf("  | %s\n", text.substr(start, end - start).c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (folder_.empty()) return;
    const std::string path = folder_ + "/error-" + std::to_string(shown_) + ".png";
    hostio::OutputFile picture(path);
    if (picture.IsReady() && driver_.RenderToPng(dialog, picture.Path()) && picture.Commit()) {
      std::printf("  picture: %s\n", path.c_str());
    } else {
      kernel::Refuse(kProgram, path, picture.Problem().empty() ? "cannot be written" : picture.Problem());
      failed_ = true;
    }
  }

  oxu::win::testing::Driver& driver_;
  std::string folder_;
  int shown_ = 0;
  bool failed_ = false;
};

int Run(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    return hostio::BadUsage(kProgram, kUsage);
  }
  const std::string file = argv[1];
  std::string kind;
  std::string dialogs;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      return hostio::BadUsage(kProgram, kUsage);
    }
    if (std::strcmp(argv[i], "--kind") == 0) {
      kind = argv[i + 1];
    } else if (std::strcmp(argv[i], "--dialogs") == 0) {
      dialogs = argv[i + 1];
    } else {
      return hostio::BadUsage(kProgram, kUsage);
    }
  }
  if (!dialogs.empty() && !kernel::CheckFolder(kProgram, dialogs)) return 1;
  kernel::SetFileAtWork(file);
  const OXU::DLString path(kernel::FromUtf8(file).c_str());
  OXU::DLString title, extension;
  path.SplitPath(nullptr, nullptr, &title, &extension);
  title += extension;
  oxu::win::testing::Driver driver;
  driver.OnFailure([](const std::string& message) { std::fprintf(stderr, "oxu-open: %s\n", message.c_str()); });
  ConsoleControl control(title);
  OXU::ZODFileIO fileIO(nullptr, &control);
  OXU::DLString kindText(kernel::FromUtf8(kind).c_str());
  if (kindText.GetLength() == 0) kindText = fileIO.KindOfLocalSource(nullptr, path);
  kindText.MakeLower();
  control.kind = kindText;
  OXU::CDLOXErrorManager errors(&control);
  OXU::ZODTriadManager triad(&control);

  // The control's open: a kind it does not open is refused; otherwise the result as an error
  // (an unreadable file only when nothing fatal is known already), then the engine's warnings;
  // the open fails on a fatal error.
  int code = kErrorUnsupportedKind;
  if (fileIO.IsSupportedFileKind(kindText)) {
    code = triad.OpenDocument(path, kindText, nullptr, 0, false);
    if (code != 0 && (code != 21 || !errors.HasAnyFatalError())) errors.AddErrorCode(code);
  } else {
    errors.AddErrorForFile(code, path);
  }
  errors.CollectEngineErrors();
  const bool opened = code == 0 && !errors.HasFatalError();
  control.documentLoaded = opened;
  if (opened) {
    std::printf("opened: %s, %d pages (%s)\n", file.c_str(), triad.GetDocument()->GetPageCount(),
                Utf8(triad.GetDocument()->GetFileKind()).c_str());
  } else {
    std::printf("not opened: %s (control error %d)\n", file.c_str(), code);
    // The dialogs carry the control's own texts; the reason is told here too, in the hosts' words:
    // the file's own problem first, then a kind the viewer does not open, then the source's.
    OXU::CGeneratorDoNothingCallback checking(GetInsertHostModule());
    std::string problem = kernel::InputProblem(file);
    if (problem.empty() && code == kErrorUnsupportedKind)
      problem = "is not a kind of document the viewer opens (" + Utf8(kindText) + ")";
    if (problem.empty()) problem = hostio::SourceProblem(file, checking);
    kernel::Refuse(kProgram, file, problem.empty() ? "was not opened (control error " + std::to_string(code) + ")" : problem);
  }
  DialogAnswers answers(driver, dialogs);
  if (errors.HasErrorsToShow()) {
    answers.Expect(errors.CountUnshownErrors());
    errors.DisplayErrors();
    errors.Clear();
  }
  if (!opened) triad.DestroyTriad();
  return opened && !answers.Failed() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
