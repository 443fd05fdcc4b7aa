// oxu-view: shows a document in a window on the X display. The viewer control comes from
// libOrlixClientX.so in the library folder beside the program, is sited in a top-level window
// titled with the file, and is given the file as its Filename. With --compare a second file is
// given as its CompareFilename and the two are shown compared, in the mode asked for; with
// --markup-edit and --markup-review markup files are opened over it, for editing and for
// review, as its MrkEditFilename and MrkReviewFilename; with --focus the focused review's window
// comes first, and the main window once it closes; --mouse-tool makes a mouse tool current;
// --extension adds the buttons of an extension file once the document is open, and prints each
// click on them with the button's xid. A markup tool asked for with no markup file draws into a
// new markup, which the first save asks a name for (the dialog starts beside the document, or in
// $XDG_DATA_HOME/OXU when that folder cannot be written).
// Closing the window ends it, once an unsaved markup has been saved or let go (Cancel keeps the
// window). A file the control cannot open ends it once its error dialog is answered or the window
// closed, with the control's error text and status 1.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include <algorithm>

#include "OrlixClientXView_1.h"
#include "control/automation/COxAnswers.h"
#include "hosts/view/CustomButtonEvents.h"
#include "hosts/view/MarkupKeeping.h"
#include "hosts/view/OpenDocumentDialog.h"
#include "hosts/HostSecrets.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/debug_output.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "platform/com/Bstr.h"
#include "platform/com/Runtime.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/presenter/x11/X11Presenter.h"

namespace {

constexpr const char* kProgram = "oxu-view";
constexpr const char* kUsage =
    "usage: oxu-view FILE [--compare FILE2 [--mode N]] [--markup-edit M.xml] [--markup-review \"A.xml*B.xml\"]\n"
    "                [--focus] [--mouse-tool N] [--extension EXT.xml]\n"
    "  shows a document (a package, a page file, a secure container, or a source a loader reads: PDF,\n"
    "  office documents, text, pictures) in a window on the X display;\n"
    "  with --compare, compared with FILE2 in mode N (1 overlay, 2 differences (the default),\n"
    "  3 side by side, 4 side by side in differences, 5 FILE alone, 6 FILE2 alone, 7 additions,\n"
    "  8 deletions, 9 unchanged); --markup-edit opens a markup file for editing, --markup-review\n"
    "  markup files (separated by *) for review; with --focus, read first in the focused review\n"
    "  (through a band); --mouse-tool makes tool N current once the files are open (as MouseTool:\n"
    "  10 selects and edits markups, 18 draws lines, 33 blocks out, ...; a markup tool without\n"
    "  --markup-edit draws into a new markup, saved where Ctrl+S asks); --extension adds the\n"
    "  buttons of an extension file to the control's bars and prints each click on them as\n"
    "  CustomButtonInvoked XID or CustomButtonDropInvoked XID\n"
    "closing the window with an unsaved markup asks whether to save it first (Cancel keeps the window)\n"
    "exit statuses: 0 the window was closed, 1 a file could not be opened (a markup file that\n"
    "cannot be opened is reported and the document still shown) or there is no display, 2 usage\n";
constexpr int kFirstMode = 1;
constexpr int kLastMode = 9;
constexpr int kLastMouseTool = 999;

// What to show: the file, and the file to compare it with (empty: none) in the mode (0: the
// control's own).
struct Showing {
  std::string file;
  std::string compare;
  int mode = 0;
  bool focus = false;
  std::string markupEdit;
  std::string markupReview;
  int mouseTool = -1;  // -1: the control's own
  std::string extension;
};

// A whole number from first to last; false for anything else.
bool WholeIn(const std::string& text, int first, int last, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != '\0' || value < first || value > last) return false;
  out = static_cast<int>(value);
  return true;
}

// The names of a "*"-separated list, empty ones left out.
std::vector<std::string> ReviewNames(const std::string& list) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t end = std::min(list.find('*', start), list.size());
    if (end > start) names.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// No file of that name exists (not even a broken link): a markup edited under it is new.
bool NotYetMade(const std::string& file) {
  struct stat info {};
  return lstat(file.c_str(), &info) != 0 && errno == ENOENT;
}

// Opens the markup files over the open document; false, saying which, when one did not open.
bool OpenMarkups(const Showing& showing, IOrlixClientXView_1& viewer) {
  bool opened = true;
  if (!showing.markupEdit.empty()) {
    const com::Bstr name(kernel::FromUtf8(showing.markupEdit));
    if (NotYetMade(showing.markupEdit)) {
      // A markup file that does not exist yet is a new edit markup under that name, so that
      // saving it writes that file.
      viewer.NewMarkup();
      viewer.SaveAsMarkupEdit(name.Get());
    } else {
      viewer.put_MrkEditFilename(name.Get());
    }
    LONG loaded = 0;
    viewer.get_MarkupEditLoaded(&loaded);
    if (loaded == 0) {
      std::cerr << "oxu-view: " << showing.markupEdit << ": the markup cannot be opened for editing\n";
      opened = false;
    }
  }
  if (!showing.markupReview.empty()) {
    viewer.put_MrkReviewFilename(com::Bstr(kernel::FromUtf8(showing.markupReview)).Get());
    SHORT reviews = 0;
    viewer.get_NumberReviewMarkups(&reviews);
    if (static_cast<size_t>(reviews) < ReviewNames(showing.markupReview).size()) {
      std::cerr << "oxu-view: " << showing.markupReview << ": not every markup could be opened for review\n";
      opened = false;
    }
  }
  return opened;
}
// The extension's buttons on the control's bars, their clicks printed; false, saying why, when
// the control refused the file.
bool ApplyExtension(const Showing& showing, IOrlixClientXView_1& viewer, IUnknown* control) {
  if (showing.extension.empty()) return true;
  com::ComPtr<oxu::view::CustomButtonEvents> events = com::Make<oxu::view::CustomButtonEvents>(nullptr);
  if (!events->Listen(control)) {
    std::cerr << "oxu-view: the viewer control reports no events\n";
    return false;
  }
  const HRESULT applied = viewer.ApplyCustomButtons(com::Bstr(kernel::FromUtf8(showing.extension)).Get(), 1);
  if (SUCCEEDED(applied)) return true;
  std::cerr << "oxu-view: " << showing.extension << ": the extension cannot be applied\n";
  return false;
}

// Makes the tool current. A markup tool asked for with no markup open for editing draws into a
// new one, as choosing it on the control's bars does.
void UseMouseTool(SHORT tool, IOrlixClientXView_1& viewer) {
  viewer.put_MouseTool(tool);
  SHORT current = 0;
  LONG editing = 0;
  viewer.get_MouseTool(&current);
  viewer.get_MarkupEditLoaded(&editing);
  if (current == tool || editing != 0) return;
  viewer.NewMarkup();
  viewer.put_MouseTool(tool);
}

// The window takes the screen less this margin in each direction, frame included, and never
// less than the smallest size at which the control's bars are of use.
constexpr int kScreenMargin = 64;
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;

// The client size that gives the window, frame included, the screen's size less the margin.
SIZE ClientSizeForScreen() {
  RECT frame{0, 0, 0, 0};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  const int width = GetSystemMetrics(SM_CXSCREEN) - kScreenMargin - (frame.right - frame.left);
  const int height = GetSystemMetrics(SM_CYSCREEN) - kScreenMargin - (frame.bottom - frame.top);
  return SIZE{std::max(width, kSmallestWidth), std::max(height, kSmallestHeight)};
}

using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);

// The viewer library beside the program: ../lib/libOrlixClientX.so.
std::filesystem::path ViewerLibrary() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path().parent_path() / "lib" / "libOrlixClientX.so";
}

// A new control from the library's class factory.
com::ComPtr<IUnknown> CreateViewer(HMODULE library) {
  auto getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(library, "DllGetClassObject"));
  if (getClassObject == nullptr) return {};
  com::ComPtr<IClassFactory> factory;
  if (FAILED(getClassObject(CLSID_OrlixClientXView_1, IID_IClassFactory, factory.ReceiveVoid()))) return {};
  com::ComPtr<IUnknown> control;
  if (FAILED(factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()))) return {};
  return control;
}

// The control makes the answer objects it hands its host with its events by class, as the
// classes of a registered server are made. oxu-view takes the control from its library without
// registering it, so while it lives the library's answer classes are known to this process
// (and nothing is written to the user's registry).
class AnswerClasses {
 public:
  explicit AnswerClasses(HMODULE library) {
    auto getClassObject = reinterpret_cast<GetClassObject>(GetProcAddress(library, "DllGetClassObject"));
    if (getClassObject == nullptr) return;
    for (const CLSID& clsid : {OXU::CLSID_OxStringAnswer, OXU::CLSID_OxBoolAnswer, OXU::CLSID_OxRealAnswer}) {
      com::ComPtr<IUnknown> factory;
      DWORD cookie = 0;
      if (SUCCEEDED(getClassObject(clsid, IID_IUnknown, factory.ReceiveVoid())) &&
          SUCCEEDED(CoRegisterClassObject(clsid, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        cookies_.push_back(cookie);
    }
  }
  ~AnswerClasses() {
    for (const DWORD cookie : cookies_) CoRevokeClassObject(cookie);
  }
  AnswerClasses(const AnswerClasses&) = delete;
  AnswerClasses& operator=(const AnswerClasses&) = delete;

 private:
  std::vector<DWORD> cookies_;
};

// Delivers messages until the host window is gone; the control sees keys first.
void RunMessageLoop(com::ControlSite& site, IUnknown* control) {
  const HWND host = site.HostWindow();
  auto active = com::ComPtr<IOleInPlaceActiveObject>::QueryFrom(control);
  MSG message{};
  while (IsWindow(host) && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!active || active->TranslateAcceleratorW(&message) != S_OK) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    oxu::view::MarkupKeeping::AfterMessage();
  }
}

// The control's error text, on one line.
std::string ErrorText(IOrlixClientXView_1& viewer) {
  BSTR text = nullptr;
  if (FAILED(viewer.get_ErrorMessage(&text)) || text == nullptr) return "it cannot be opened";
  std::string line;
  for (char c : kernel::ToUtf8(std::u16string_view(text, SysStringLen(text)))) {
    const bool space = c == ' ' || c == '\r' || c == '\n' || c == '\t';
    if (!space) line.push_back(c);
    else if (!line.empty() && line.back() != ' ') line.push_back(' ');
  }
  SysFreeString(text);
  if (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

int Show(const Showing& showing) {
  const std::string& file = showing.file;
  const std::filesystem::path libraryPath = ViewerLibrary();
  HMODULE library = LoadLibraryW(kernel::FromUtf8(libraryPath.string()).c_str());
  if (library == nullptr) {
    std::cerr << "oxu-view: " << libraryPath.string() << ": the viewer library cannot be loaded\n";
    return 1;
  }
  int status = 0;
  {
    const AnswerClasses answers(library);
    com::ComPtr<IUnknown> control = CreateViewer(library);
    auto viewer = com::ComPtr<IOrlixClientXView_1>::QueryFrom(control.Get());
    const std::u16string name = kernel::FromUtf8(file);
    const SIZE size = ClientSizeForScreen();
    com::ComPtr<com::ControlSite> site = viewer ? com::ControlSite::Create(size.cx, size.cy, name) : nullptr;
    if (!viewer || !site || FAILED(site->Attach(control.Get(), nullptr))) {
      std::cerr << "oxu-view: the viewer control cannot be made\n";
      status = 1;
    } else {
      // The window manager's close request may come at any time, also while a dialog of the
      // control shows; it ends the message loop unless an unsaved markup is kept.
      oxu::view::MarkupKeeping::Start(site->HostWindow(), viewer.Get());
      const auto opening = oxu::view::FollowDocuments(control.Get(), viewer.Get(), site->HostWindow());
      com::Bstr filename(name);
      viewer->put_Filename(filename.Get());
      INT pages = 0;
      viewer->get_TotalPages(&pages);
      LONG compared = 0;
      if (pages > 0 && !showing.compare.empty()) {
        com::Bstr compareName(kernel::FromUtf8(showing.compare));
        viewer->put_CompareFilename(compareName.Get());
        viewer->get_CompareViewAttached(&compared);
        if (compared != 0 && showing.mode != 0) viewer->put_CompareViewMode(static_cast<SHORT>(showing.mode));
      }
      if (pages <= 0) {
        // The control has shown why in its dialog; the window has nothing to show.
        std::cerr << "oxu-view: " << file << ": " << ErrorText(*viewer.Get()) << "\n";
        status = 1;
      } else if (!showing.compare.empty() && compared == 0) {
        std::cerr << "oxu-view: " << showing.compare << ": it cannot be opened to compare\n";
        status = 1;
      } else {
        viewer->put_MarkupDirectory(com::Bstr(kernel::FromUtf8(oxu::view::MarkupFolderFor(file))).Get());
        if (!OpenMarkups(showing, *viewer.Get())) status = 1;
        if (showing.mouseTool >= 0) UseMouseTool(static_cast<SHORT>(showing.mouseTool), *viewer.Get());
        if (!ApplyExtension(showing, *viewer.Get(), control.Get())) status = 1;
        // The review's window is modal: the main window follows when it closes.
        if (showing.focus) viewer->ShowFocusedReview();
        RunMessageLoop(*site.Get(), control.Get());
      }
      if (opening) opening->Stop();
      oxu::view::MarkupKeeping::Stop();
      site->Detach();
    }
  }
  FreeLibrary(library);
  return status;
}

// FILE [--compare FILE2 [--mode N]] [--markup-edit M] [--markup-review LIST] [--focus]
// [--mouse-tool N] [--extension EXT]; false
// for anything else.
bool ParseArguments(int argc, char** argv, Showing& showing) {
  if (argc < 2 || argv[1][0] == '-') return false;
  showing.file = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--focus" && !showing.focus) {
      showing.focus = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    if (arg == "--compare" && showing.compare.empty()) {
      showing.compare = value;
    } else if (arg == "--markup-edit" && showing.markupEdit.empty() && !value.empty()) {
      showing.markupEdit = value;
    } else if (arg == "--markup-review" && showing.markupReview.empty() && !value.empty()) {
      showing.markupReview = value;
    } else if (arg == "--mode" && showing.mode == 0 && !showing.compare.empty()) {
      if (!WholeIn(value, kFirstMode, kLastMode, showing.mode)) return false;
    } else if (arg == "--extension" && showing.extension.empty() && !value.empty()) {
      showing.extension = value;
    } else if (arg == "--mouse-tool" && showing.mouseTool < 0) {
      if (!WholeIn(value, 0, kLastMouseTool, showing.mouseTool)) return false;
    } else {
      return false;
    }
  }
  return true;
}

int Run(int argc, char** argv) {
  Showing showing;
  if (!ParseArguments(argc, argv, showing)) return hostio::BadUsage(kProgram, kUsage);
  std::vector<std::string> files{showing.file, showing.compare, showing.markupEdit, showing.extension};
  for (const std::string& review : ReviewNames(showing.markupReview)) files.push_back(review);
  // Every file is checked before the display is looked for, so a wrong file is named as such.
  for (const std::string& file : files) {
    if (file.empty() || (file == showing.markupEdit && NotYetMade(file))) continue;
    if (!kernel::CheckInput("oxu-view", file)) return 1;
  }
  std::string error;
  auto presenter = oxu::win::x11::X11Presenter::Open(&error);
  if (!presenter) {
    std::cerr << "oxu-view: " << error << "\n";
    return 1;
  }
  oxu::win::UsePresenter(std::move(presenter));
  kernel::UseRealClock();
  // The password dialog of a sealed document may be answered at any time.
  OXU::KeepSecretsOutOfCoreDumps();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const int status = Show(showing);
  CoUninitialize();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  // What the control reports as debug output (a theme or an extension not applied, a settings
  // file it cannot read) is shown to the person, one line each.
  kernel::ShowDebugOutput(kProgram);
  if (argc >= 2) kernel::SetFileAtWork(argv[1]);
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
