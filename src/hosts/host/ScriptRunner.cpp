/*
 * Executes a script line by line against one live COM control and writes what happens to an output
 * stream. Run notes the line number, and RunLine parses the text and picks a handler. Automation
 * commands reach the control through Resolve and Invoke on its IDispatch, while input, dialog and
 * clock commands go through the driver. Errors end in Fail, which marks the whole run as failed.
 * `create` has to come before the commands that use the control, and Finish comes last because it
 * destroys the driver.
 */
#include "hosts/host/ScriptRunner.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/com/Runtime.h"
#include "platform/com/ole/ClassInfo.h"
#include "platform/com/ole/OleInterfaces.h"
#include "platform/com/ole/TextPropertyBag.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"

namespace host {

namespace {

// A window's text, as the script's output prints it.
std::string WindowTextUtf8(HWND window) {
  // The extra unit leaves room for the terminator, and the resize then cuts the string to the
  // count really copied. A null window copies nothing and gives an empty text.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return kernel::ToUtf8(text);
}

// A key by its script name: a letter or digit, or enter, tab, escape, space, back, delete,
// insert, home, end, pageup, pagedown, left, right, up, down, f1 to f12, add, subtract,
// multiply, divide, apps, snapshot.
int KeyCode(const std::string& name) {
  static const std::pair<const char*, int> names[] = {
      {"enter", VK_RETURN}, {"tab", VK_TAB},       {"escape", VK_ESCAPE},  {"space", VK_SPACE},
      {"back", VK_BACK},    {"delete", VK_DELETE}, {"insert", VK_INSERT},  {"home", VK_HOME},
      {"end", VK_END},      {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT},  {"left", VK_LEFT},
      {"right", VK_RIGHT},  {"up", VK_UP},         {"down", VK_DOWN},      {"add", VK_ADD},
      {"subtract", VK_SUBTRACT}, {"multiply", VK_MULTIPLY}, {"divide", VK_DIVIDE}, {"apps", VK_APPS},
      {"snapshot", VK_SNAPSHOT},
  };
  std::string lower;
  for (const char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& [text, code] : names) {
    if (lower == text) return code;
  }
  // Virtual-key codes of letters and digits equal their upper-case ASCII codes: `a` gives 0x41 and
  // `5` gives 0x35. A lone `f` is caught here as the letter, before the function keys are tried.
  if (lower.size() == 1 && std::isalnum(static_cast<unsigned char>(lower[0]))) {
    return std::toupper(static_cast<unsigned char>(lower[0]));
  }
  if (lower.size() >= 2 && lower[0] == 'f') {
    // `f12` gives VK_F1 + 11. The range refuses `f13`, and writing the number back for comparison
    // refuses spellings such as `f01` or `f1x`, which atoi alone would let through.
    const int number = std::atoi(lower.c_str() + 1);
    if (number >= 1 && number <= 12 && lower == "f" + std::to_string(number)) return VK_F1 + number - 1;
  }
  // Zero is not a virtual-key code, so Key can take it as the mark of an unknown name.
  return 0;
}

// Modifier words after an action's values.
bool Modifiers(const std::vector<Value>& values, size_t from, UINT& mods, bool& right) {
  // Both results are reset before the scan. When no values remain at `from`, the answer is true
  // with no modifiers, so the words are optional for the callers.
  mods = 0;
  right = false;
  for (size_t i = from; i < values.size(); ++i) {
    const std::string& word = values[i].word;
    // Words are compared as written, so `Ctrl` is refused. The flags are combined with OR, so a
    // repeated word changes nothing.
    if (word == "ctrl") mods |= oxu::win::testing::kCtrl;
    else if (word == "shift") mods |= oxu::win::testing::kShift;
    else if (word == "alt") mods |= oxu::win::testing::kAlt;
    else if (word == "right") right = true;
    else return false;
  }
  return true;
}

// Leaves `number` untouched on failure, and callers preset it with their default. The cast cannot
// overflow, because the parser sets `integral` only for amounts within 32 bits.
bool Whole(const Value& value, int& number) {
  if (value.kind != Value::Kind::Number || !value.integral) return false;
  number = static_cast<int>(value.number);
  return true;
}

// The names of a member's parameters, from the control's type information.
std::vector<std::string> ParameterNames(IDispatch* object, DISPID id) {
  std::vector<std::string> names;
  com::ComPtr<ITypeInfo> info;
  // Without type information the list is empty, and Call then labels its out values arg1, arg2 and
  // so on.
  if (FAILED(object->GetTypeInfo(0, 0, info.Receive()))) return names;
  BSTR got[64] = {};
  UINT count = 0;
  if (FAILED(info->GetNames(id, got, 64, &count))) return names;
  for (UINT i = 0; i < count; ++i) {
    // GetNames puts the member's own name at index 0, so that one is dropped and entry 0 of the
    // result is the first parameter. Each BSTR is freed here, the dropped one included.
    if (i) names.push_back(kernel::ToUtf8(com::BstrView(got[i])));
    SysFreeString(got[i]);
  }
  return names;
}

}  // namespace

// Gives the text that appears in the output and that a `fails` line is compared with, so changing
// a spelling here changes which scripts pass.
std::string ResultName(HRESULT hr) {
  static const std::pair<HRESULT, const char*> names[] = {
      {S_OK, "S_OK"},
      {S_FALSE, "S_FALSE"},
      {E_FAIL, "E_FAIL"},
      {E_INVALIDARG, "E_INVALIDARG"},
      {E_NOINTERFACE, "E_NOINTERFACE"},
      {E_NOTIMPL, "E_NOTIMPL"},
      {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
      {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG"},
      {CO_E_CLASSSTRING, "CO_E_CLASSSTRING"},
      {CO_E_DLLNOTFOUND, "CO_E_DLLNOTFOUND"},
      {CO_E_ERRORINDLL, "CO_E_ERRORINDLL"},
      {SELFREG_E_CLASS, "SELFREG_E_CLASS"},
      {DISP_E_MEMBERNOTFOUND, "DISP_E_MEMBERNOTFOUND"},
      {DISP_E_TYPEMISMATCH, "DISP_E_TYPEMISMATCH"},
      {DISP_E_UNKNOWNNAME, "DISP_E_UNKNOWNNAME"},
      {DISP_E_BADPARAMCOUNT, "DISP_E_BADPARAMCOUNT"},
      {DISP_E_PARAMNOTOPTIONAL, "DISP_E_PARAMNOTOPTIONAL"},
      {DISP_E_PARAMNOTFOUND, "DISP_E_PARAMNOTFOUND"},
      {DISP_E_OVERFLOW, "DISP_E_OVERFLOW"},
      {DISP_E_EXCEPTION, "DISP_E_EXCEPTION"},
  };
  for (const auto& [value, name] : names) {
    if (value == hr) return name;
  }
  char buffer[16];
  // Codes outside the table print as eight upper-case hex digits, for example 0x80070005, and
  // `fails` has to spell them the same way.
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(hr));
  return buffer;
}

// The driver's callback holds `this`, so the runner must stay at one address while the driver
// lives. `out` is kept as a reference and must outlive the runner.
ScriptRunner::ScriptRunner(std::ostream& out, HostOptions options)
    : out_(out), options_(std::move(options)), driver_(std::make_unique<oxu::win::testing::Driver>()) {
  // A dialog left unanswered, an answer that does not fit or one never used fails the script.
  driver_->OnFailure([this](const std::string& message) { Fail(message); });
}

ScriptRunner::~ScriptRunner() { Release(); }

// Takes the connections down before the objects they rely on: Sinks needs `events_` to unadvise,
// and the site and the plug-in are detached while `control_` is still held. With nothing created
// each step does nothing to the control, so Create can also use this to undo a half-made one.
void ScriptRunner::Release() {
  Sinks(0);
  if (site_) site_->Detach();
  site_.Reset();
  plugin_.Detach();
  events_.Reset();
  eventInfo_.Reset();
  dispatch_.Reset();
  control_.Reset();
}

// The driver has to go before `failed_` is read, because its last reports arrive through Fail. No
// line may run afterwards, since many commands use `driver_` without a check.
bool ScriptRunner::Finish() {
  driver_.reset();  // reports the answers never used
  return !failed_;
}

// Returns false in every case so that handlers can write `return Fail(...)`. Nothing here sets
// `failed_` back, so one error decides the result of the whole script.
bool ScriptRunner::Fail(const std::string& reason) {
  failed_ = true;
  out_ << "error line " << lineNumber_ << ": " << reason << "\n";
  out_.flush();
  return false;
}

// Tests `dispatch_`, which Resolve and Invoke use unchecked, so handlers that lead there call this
// first.
bool ScriptRunner::NeedControl() { return dispatch_ ? true : Fail("no control: create one first"); }

// Fails for a control that was created without a site, as Create does when the object has no
// IOleObject. `window` is then null.
bool ScriptRunner::NeedWindow(HWND& window) {
  window = site_ ? site_->ControlWindow() : nullptr;
  return window ? true : Fail("no control window: create a control that activates in place");
}

bool ScriptRunner::Run(const std::string& text, int number) {
  // Set before the line runs, because Fail prints it. A report from the driver's callback
  // therefore carries the number of the line run last.
  lineNumber_ = number;
  const bool done = RunLine(text);
  // What a line printed is out at once: on a display the script then waits for a person, and
  // whoever reads the output acts on what the line answered.
  out_.flush();
  return done;
}

// Returns true for a blank line or a comment. Each handler checks its own values and reports
// through Fail, so false means the error is already printed.
bool ScriptRunner::RunLine(const std::string& text) {
  ScriptLine line;
  std::string error;
  if (!ParseScriptLine(text, line, error)) return Fail(error);
  const std::string& command = line.command;
  const auto& v = line.values;
  if (command.empty()) return true;
  if (command == "create") return Create(line);
  if (command == "bag") return Bag(line);
  if (command == "put") return Put(line);
  if (command == "get") return Get(line);
  if (command == "call") return Call(line);
  if (command == "fails") return Fails(line);
  if (command == "sinks") {
    if (v.size() != 1 || v[0].kind != Value::Kind::Number || v[0].number < 0 || v[0].number > 16) {
      return Fail("sinks takes a count from 0 to 16");
    }
    // Sinks replaces the present set, so `sinks 0` disconnects them all and `sinks 2` leaves
    // exactly two.
    return NeedControl() && Sinks(static_cast<int>(v[0].number));
  }
  if (command == "reply") return Reply(line);
  if (command == "expect") return Expect(line);
  if (command == "members") return NeedControl() && Members();
  if (command == "click" || command == "dblclick" || command == "move" || command == "wheel") {
    const bool done = Pointer(line);
    // Runs even when the pointer command failed, so menus recorded up to then are still printed.
    PrintMenus();
    return done;
  }
  if (command == "drag") return Drag(line);
  if (command == "key" || command == "type") return Key(line);
  if (command == "answer") return Answer(line);
  if (command == "render") return Render(line);
  if (command == "integration") return Integration(line);
  if (command == "drop") {
    HWND window = nullptr;
    if (v.size() != 1 || v[0].kind != Value::Kind::Text) return Fail("drop takes a quoted path");
    if (!NeedWindow(window)) return false;
    driver_->DropFiles(window, POINT{1, 1}, {v[0].text});
    return true;
  }
  if (command == "command") {
    // The command as the control's own bars send it to the control window.
    HWND window = nullptr;
    int id = 0;
    if (v.size() != 1 || !Whole(v[0], id) || id < 1 || id > 0xFFFF) return Fail("command takes a command number");
    if (!NeedWindow(window)) return false;
    // The number fills the low word of WPARAM, hence the limit of 0xFFFF above. A zero high word
    // and a zero LPARAM make it look like a menu choice. SendMessageW returns only after the
    // window has handled it.
    SendMessageW(window, WM_COMMAND, static_cast<WPARAM>(id), 0);
    return true;
  }
  if (command == "pump") {
    int ms = 0;
    if (v.size() > 1 || (v.size() == 1 && (!Whole(v[0], ms) || ms < 0))) return Fail("pump takes a time in ms");
    // `pump` alone and `pump 0` both leave `ms` at 0 and only drain what is waiting; a positive
    // time moves the driver's clock.
    if (ms > 0) driver_->Advance(static_cast<ULONGLONG>(ms));
    else driver_->PumpUntilIdle();
    return true;
  }
  if (command == "windows") {
    out_ << driver_->Tree();
    return true;
  }
  if (command == "quit") {
    // Only sets the flag; the caller that feeds the lines has to look at it and stop.
    quit_ = true;
    return true;
  }
  return Fail("unknown command " + command);
}

// Brings up the control in a fixed order: object, IDispatch, event connection, property bag, then
// the site or a plain load. `created` is printed only when all of it went through.
bool ScriptRunner::Create(const ScriptLine& line) {
  const auto& v = line.values;
  int width = 640, height = 480;
  // Takes one value or three: a name alone gets 640 by 480, while a width without a height is
  // refused. Each side must lie between 1 and 8192.
  if (v.empty() || (v[0].kind != Value::Kind::Word && v[0].kind != Value::Kind::Text) ||
      (v.size() != 1 && (v.size() != 3 || !Whole(v[1], width) || !Whole(v[2], height) || width <= 0 ||
                         height <= 0 || width > 8192 || height > 8192))) {
    return Fail("create takes a ProgID or {CLSID}, and a width and height");
  }
  if (control_) return Fail("a control exists already");
  const std::u16string name = kernel::FromUtf8(v[0].word);
  CLSID clsid{};
  HRESULT hr = CLSIDFromString(name.c_str(), &clsid);
  // Whatever CLSIDFromString returned, an unresolved name is reported as REGDB_E_CLASSNOTREG, so
  // the output does not depend on how the lookup failed.
  if (FAILED(hr)) return Fail("create " + v[0].word + ": " + ResultName(REGDB_E_CLASSNOTREG));
  hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, control_.ReceiveVoid());
  if (FAILED(hr)) return Fail("create " + v[0].word + ": " + ResultName(hr));
  dispatch_ = com::ComPtr<IDispatch>::QueryFrom(control_.Get());
  if (!dispatch_) {
    // Clears `control_` again, so a later `create` is not turned away with "a control exists
    // already".
    Release();
    return Fail("create " + v[0].word + ": the object has no IDispatch");
  }
  // The sinks listen before the control is activated, so they hear what it says on creation.
  if (auto classInfo = com::ComPtr<IProvideClassInfo2>::QueryFrom(control_.Get())) {
    GUID source{};
    com::ComPtr<ITypeInfo> info;
    HREFTYPE reference = 0;
    auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(control_.Get());
    // The steps run from left to right, so `events_` can be connected while `eventInfo_` stays
    // null, when the class information cannot be read. Events are optional: a failure here leaves
    // the control without them and does not fail `create`.
    if (SUCCEEDED(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source)) && container &&
        SUCCEEDED(container->FindConnectionPoint(source, events_.Receive())) &&
        SUCCEEDED(classInfo->GetClassInfo(info.Receive())) && SUCCEEDED(info->GetRefTypeOfImplType(1, &reference))) {
      // The reference comes from index 1, the second interface listed for the class, so the event
      // descriptions depend on the source interface standing there.
      info->GetRefTypeInfo(reference, eventInfo_.Receive());
    }
  }
  if (events_) Sinks(1);
  com::ComPtr<IPropertyBag> bag;
  // `bag` stays null when no `bag` line came first, and that null is what later selects InitNew
  // for a control without a site.
  if (bagGiven_) com::CreateTextPropertyBag(bagText_, bag.Receive());
  // IOleObject decides the way in: such a control gets a host window and is attached to it, while
  // another one is only initialised through IPersistPropertyBag, if it has that.
  if (com::ComPtr<IOleObject>::QueryFrom(control_.Get())) {
    site_ = com::ControlSite::Create(width, height, u"oxu-host");
    if (!site_) return Fail("create " + v[0].word + ": the host window cannot be made");
    if (!options_.pageUrl.empty()) {
      // Set before Attach, so the page address and the handler for opened links are in place while
      // the control activates.
      site_->PlayPage(options_.pageUrl, [this](std::u16string_view url, std::u16string_view target) {
        out_ << "open " << FormatValue(com::Variant(url)) << " " << FormatValue(com::Variant(target)) << "\n";
      });
    }
    hr = site_->Attach(control_.Get(), bag.Get());
    if (FAILED(hr)) return Fail("create " + v[0].word + ": activation failed with " + ResultName(hr));
    // Handles what activation left in the message queue, so that its effects come out before the
    // `created` line.
    driver_->PumpUntilIdle();
  } else if (auto persist = com::ComPtr<IPersistPropertyBag>::QueryFrom(control_.Get())) {
    if (bag) persist->Load(bag.Get(), nullptr);
    else persist->InitNew();
  }
  out_ << "created " << v[0].word << "\n";
  return true;
}

bool ScriptRunner::Integration(const ScriptLine& line) {
  const auto& v = line.values;
  if (v.size() != 1 || (v[0].kind != Value::Kind::Word && v[0].kind != Value::Kind::Text))
    return Fail("integration takes the path of an integration plug-in");
  if (!NeedControl()) return false;
  // A quoted path uses its decoded text and a bare word is converted from UTF-8, so both forms may
  // hold non-ASCII names.
  const std::u16string library = v[0].kind == Value::Kind::Text ? v[0].text : kernel::FromUtf8(v[0].word);
  std::string reason;
  if (!plugin_.Attach(library, control_.Get(), &reason)) return Fail("integration " + kernel::ToUtf8(library) + ": " + reason);
  out_ << "integration " << kernel::ToUtf8(library) << "\n";
  return true;
}

// Works on either side of `create`: before it the text is only stored, after it the text is loaded
// into the living control at once.
bool ScriptRunner::Bag(const ScriptLine& line) {
  if (line.values.size() != 1) return Fail("bag takes a file of name=value lines");
  std::ifstream in(line.values[0].word, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Copying through rdbuf sets no flags on `in`, so this catches a file that could not be opened.
  // An empty file passes as an empty bag.
  if (!in && !in.eof()) return Fail(line.values[0].word + ": cannot be read");
  bagText_ = kernel::FromUtf8(text.str());
  // Keeps an empty bag apart from no bag at all, which the text alone could not tell.
  bagGiven_ = true;
  if (!control_) return true;  // applied when the control is created
  auto persist = com::ComPtr<IPersistPropertyBag>::QueryFrom(control_.Get());
  com::ComPtr<IPropertyBag> bag;
  if (!persist || FAILED(com::CreateTextPropertyBag(bagText_, bag.Receive()))) return Fail("the control takes no property bag");
  const HRESULT hr = persist->Load(bag.Get(), nullptr);
  return SUCCEEDED(hr) || Fail("bag: " + ResultName(hr));
}

// Uses `dispatch_` unchecked, so NeedControl comes first. A failed lookup goes straight to Fail
// and not to Failed, so a `fails` line cannot expect an unknown name.
bool ScriptRunner::Resolve(const std::string& name, DISPID& id) {
  // GetIDsOfNames takes pointers to writable text, so the name needs a buffer of its own that
  // lives through the call.
  std::u16string wide = kernel::FromUtf8(name);
  LPOLESTR names[] = {wide.data()};
  const HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id);
  return SUCCEEDED(hr) || Fail(name + ": " + ResultName(hr));
}

HRESULT ScriptRunner::Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, UINT* argumentError) {
  EXCEPINFO exception{};
  HRESULT hr = dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, params, result, &exception, argumentError);
  // Cleared on each call, so Failed never adds the words of an earlier error to a new one.
  failureText_.clear();
  if (hr == DISP_E_EXCEPTION) {
    // The member's own failure and its words.
    hr = exception.scode;
    if (exception.bstrDescription) failureText_ = kernel::ToUtf8(com::BstrView(exception.bstrDescription));
  }
  // The caller owns the three strings of EXCEPINFO. SysFreeString ignores null, so this also holds
  // when no exception was filled in.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return hr;
}

// Returns true when the failure is the one a `fails` line announced, and otherwise records an
// error. `detail` follows the result name, and the member's own description comes last in quotes.
bool ScriptRunner::Failed(const std::string& what, HRESULT hr, const std::string& detail) {
  std::string text = what + ": " + ResultName(hr) + detail;
  if (!failureText_.empty()) text += " \"" + failureText_ + "\"";
  if (!expectedFailure_.empty() && ResultName(hr) == expectedFailure_) {
    out_ << text << "\n";
    // The emptied name is also the signal to Fails that the expected failure took place.
    expectedFailure_.clear();
    return true;
  }
  return Fail(text);
}

// Runs the inner line through the normal handler with `expectedFailure_` set, so Failed can let
// that one result pass. The name is cleared again afterwards so that it cannot excuse a later
// line.
bool ScriptRunner::Fails(const ScriptLine& line) {
  const auto& v = line.values;
  if (v.size() < 3 || (v[0].word != "get" && v[0].word != "put" && v[0].word != "call")) {
    return Fail("fails takes a get, put or call line and the result it fails with");
  }
  // Cuts off the inner command in front and the result at the end: `fails put Zoom 5 E_INVALIDARG`
  // becomes `put` with the values Zoom and 5.
  ScriptLine inner{v[0].word, std::vector<Value>(v.begin() + 1, v.end() - 1)};
  expectedFailure_ = v.back().word;
  const bool ok = inner.command == "get" ? Get(inner) : inner.command == "put" ? Put(inner) : Call(inner);
  const bool answered = expectedFailure_.empty();
  expectedFailure_.clear();
  // Reached when the inner line succeeded without using up the expected name. With a different
  // failure `ok` is false and the error is already printed.
  if (ok && !answered) return Fail(inner.command + " " + v[1].word + " did not fail with " + v.back().word);
  return ok;
}

bool ScriptRunner::Put(const ScriptLine& line) {
  if (!NeedControl()) return false;
  if (line.values.size() < 2) return Fail("put takes a name, the indexes of an indexed property, and a value");
  DISPID id = 0;
  if (!Resolve(line.values[0].word, id)) return false;
  // The value comes first, then the indexes from the last to the first.
  std::vector<com::Variant> arguments;
  for (size_t i = line.values.size() - 1; i >= 1; --i) arguments.push_back(line.values[i].ToVariant());
  // Plain VARIANT copies that own nothing: `arguments` keeps the strings and must live until
  // Invoke returns. Clearing both would free them twice.
  std::vector<VARIANT> reversed(arguments.begin(), arguments.end());
  // A property put must name its new value DISPID_PROPERTYPUT. Named arguments come first in the
  // array, which is why the value sits at index 0.
  DISPID named = DISPID_PROPERTYPUT;
  DISPPARAMS params{reversed.data(), &named, static_cast<UINT>(reversed.size()), 1};
  UINT argumentError = 0;
  const HRESULT hr = Invoke(id, DISPATCH_PROPERTYPUT, &params, nullptr, &argumentError);
  return SUCCEEDED(hr) || Failed("put " + line.values[0].word, hr);
}

bool ScriptRunner::Get(const ScriptLine& line) {
  if (!NeedControl()) return false;
  if (line.values.size() != 1) return Fail("get takes a name");
  DISPID id = 0;
  if (!Resolve(line.values[0].word, id)) return false;
  // No arguments are sent, so an indexed property is read with `call` instead, which also passes
  // DISPATCH_PROPERTYGET.
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  com::Variant result;
  const HRESULT hr = Invoke(id, DISPATCH_PROPERTYGET, &none, &result, nullptr);
  if (FAILED(hr)) return Failed("get " + line.values[0].word, hr);
  out_ << line.values[0].word << " = " << FormatValue(result) << "\n";
  return true;
}

// Invokes a member with any number of arguments, then prints the return value and each `?`
// argument on one `result` line, such as `result true Count=3`.
bool ScriptRunner::Call(const ScriptLine& line) {
  if (!NeedControl()) return false;
  if (line.values.empty()) return Fail("call takes a name and its arguments");
  DISPID id = 0;
  if (!Resolve(line.values[0].word, id)) return false;
  const size_t count = line.values.size() - 1;
  // Sized once and never resized, because the by-reference arguments point at its elements.
  std::vector<com::Variant> holders(count);  // the out values
  std::vector<com::Variant> arguments(count);
  for (size_t i = 0; i < count; ++i) {
    const Value& value = line.values[i + 1];
    if (value.kind == Value::Kind::Out) {
      // The member writes into the holder, which keeps ownership of what arrives; clearing the
      // argument does not touch its target.
      arguments[i].vt = VT_BYREF | VT_VARIANT;
      arguments[i].pvarVal = &holders[i];
    } else {
      arguments[i] = value.ToVariant();
    }
  }
  // IDispatch expects arguments from last to first. These are again copies without ownership,
  // backed by `arguments`.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(count), 0};
  com::Variant result;
  UINT argumentError = 0;
  // Both flags let one command reach methods and properties that take arguments.
  const HRESULT hr = Invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &result, &argumentError);
  if (FAILED(hr)) {
    std::string where;
    // The error index counts in the reversed array. With three arguments, index 2 is the first one
    // written, and 3 - 2 gives 1. The index has a meaning only for these two results.
    if (hr == DISP_E_TYPEMISMATCH || hr == DISP_E_PARAMNOTOPTIONAL) {
      where = " (argument " + std::to_string(count - argumentError) + ")";
    }
    return Failed("call " + line.values[0].word, hr, where);
  }
  out_ << "result";
  // A member that returns nothing prints `result` alone, so the line appears for every successful
  // call.
  if (result.vt != VT_EMPTY) out_ << " " << FormatValue(result);
  const std::vector<std::string> names = ParameterNames(dispatch_.Get(), id);
  for (size_t i = 0; i < count; ++i) {
    if (line.values[i + 1].kind != Value::Kind::Out) continue;
    out_ << " " << (i < names.size() ? names[i] : "arg" + std::to_string(i + 1)) << "=" << FormatValue(holders[i]);
  }
  out_ << "\n";
  return true;
}

// Disconnects all present sinks and then advises `count` new ones; it never adds to the old set.
// `cookies_` is filled only while `events_` is held, so the first loop needs no check.
bool ScriptRunner::Sinks(int count) {
  for (const DWORD cookie : cookies_) events_->Unadvise(cookie);
  cookies_.clear();
  if (count == 0) return true;
  if (!events_) return Fail("the control has no events");
  // Numbered once there is more than one, so each line says which sink it came from.
  for (int i = 0; i < count; ++i) {
    auto printer = com::Make<EventPrinter>(nullptr, eventInfo_.Get(), book_, out_, count > 1 ? i + 1 : 0);
    DWORD cookie = 0;
    if (!printer || FAILED(events_->Advise(printer->GetUnknown(), &cookie))) return Fail("a sink cannot be advised");
    // Kept one by one, so if a later sink fails, those already connected can still be unadvised.
    cookies_.push_back(cookie);
  }
  return true;
}

// Stores the values to give back when an event fires. Each pair is split at its first '=', so the
// value itself may contain more of them.
bool ScriptRunner::Reply(const ScriptLine& line) {
  if (line.values.size() < 2) return Fail("reply takes an event and PARAM=VALUE pairs");
  std::vector<EventBook::Reply> replies;
  for (size_t i = 1; i < line.values.size(); ++i) {
    const std::string& pair = line.values[i].word;
    const size_t equals = pair.find('=');
    // A wholly quoted pair is refused, and so is an empty name; quotes belong around the value
    // only, as in Text="a b".
    if (line.values[i].kind == Value::Kind::Text || equals == std::string::npos || equals == 0) {
      return Fail("reply arguments are PARAM=VALUE");
    }
    ScriptLine value;
    std::string error;
    // Parses the value as a line of its own behind a dummy command, so it follows the same rules
    // as other values: Cancel=true gives a Boolean. An empty value or a second word fails the size
    // check.
    if (!ParseScriptLine("value " + pair.substr(equals + 1), value, error) || value.values.size() != 1) {
      return Fail("reply " + pair + ": " + (error.empty() ? "one value after '='" : error));
    }
    replies.push_back({kernel::FromUtf8(pair.substr(0, equals)), value.values[0]});
  }
  // A second `reply` for an event replaces the first. The upper-case key makes the event name
  // independent of case.
  book_.replies[Upper(kernel::FromUtf8(line.values[0].word))] = std::move(replies);
  return true;
}

// Looks first among the events already recorded, and only if the event is missing there lets time
// pass and looks again.
bool ScriptRunner::Expect(const ScriptLine& line) {
  int ms = 0;
  if (line.values.empty() || line.values.size() > 2 || (line.values.size() == 2 && (!Whole(line.values[1], ms) || ms < 0))) {
    return Fail("expect takes an event and a time in ms");
  }
  const std::u16string event = Upper(kernel::FromUtf8(line.values[0].word));
  // Takes events off the front up to and including the match. With A, B, C recorded, `expect B`
  // drops A and keeps C, so expectations must follow the order of firing. Without a match the
  // queue ends up empty.
  auto seen = [&] {
    while (!book_.fired.empty()) {
      const std::u16string next = book_.fired.front();
      book_.fired.pop_front();
      if (next == event) return true;
    }
    return false;
  };
  if (seen()) return true;
  // Events that come later: from timers and posted messages while the clock moves on, or, on a
  // display, from a person.
  const auto fired = [&] { return std::find(book_.fired.begin(), book_.fired.end(), event) != book_.fired.end(); };
  if (ms > 0) driver_->Advance(static_cast<ULONGLONG>(ms), fired);
  else driver_->PumpUntilIdle();
  return seen() || Fail("expected event " + line.values[0].word + " did not fire");
}

// Serves click, dblclick, move and wheel, which differ only in the extra DELTA and in `right`,
// allowed for click alone.
bool ScriptRunner::Pointer(const ScriptLine& line) {
  const auto& v = line.values;
  const bool wheel = line.command == "wheel";
  int x = 0, y = 0, delta = 0;
  UINT mods = 0;
  bool right = false;
  // For `wheel 10 20 -120 ctrl` the modifiers start at index 3, after the delta; for the others
  // they start at index 2.
  const size_t modifiersAt = wheel ? 3 : 2;
  if (v.size() < modifiersAt || !Whole(v[0], x) || !Whole(v[1], y) || (wheel && !Whole(v[2], delta)) ||
      !Modifiers(v, modifiersAt, mods, right) || (right && line.command != "click")) {
    return Fail(line.command + (wheel ? " takes X Y DELTA" : " takes X Y") + " and ctrl, shift" +
                (line.command == "click" ? ", right" : ""));
  }
  HWND window = nullptr;
  if (!NeedWindow(window)) return false;
  const POINT at{x, y};
  if (line.command == "click") {
    driver_->Click(window, at, right ? oxu::win::input::Button::Right : oxu::win::input::Button::Left, mods);
  } else if (line.command == "dblclick") {
    driver_->DblClick(window, at, mods);
  } else if (line.command == "move") {
    driver_->Move(window, at, mods);
  } else {
    driver_->Wheel(window, at, delta, mods);
  }
  return true;
}

// drag X1 Y1 X2 Y2 [STEPS] [ctrl] [shift]: a left press, STEPS moves (4 unless given) and the
// release, with the keys held throughout.
bool ScriptRunner::Drag(const ScriptLine& line) {
  const auto& v = line.values;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, steps = 4;
  size_t modifiersAt = 4;
  bool stepsGood = true;
  // The fifth value counts as STEPS only when it is a number; in `drag 0 0 50 50 ctrl` it is a
  // modifier and the 4 steps stay. A fraction such as 2.5 counts as STEPS and is then refused.
  if (v.size() > 4 && v[4].kind == Value::Kind::Number) {
    stepsGood = Whole(v[4], steps) && steps >= 1 && steps <= kMaxDragSteps;
    modifiersAt = 5;
  }
  UINT mods = 0;
  bool right = false;
  // The count is tested first, since the checks after it index into `v`. `right` is refused
  // because the drag always uses the left button.
  if (v.size() < 4 || !Whole(v[0], x1) || !Whole(v[1], y1) || !Whole(v[2], x2) || !Whole(v[3], y2) || !stepsGood ||
      !Modifiers(v, modifiersAt, mods, right) || right) {
    return Fail("drag takes X1 Y1 X2 Y2, then STEPS (1 to " + std::to_string(kMaxDragSteps) + "), ctrl, shift");
  }
  HWND window = nullptr;
  if (!NeedWindow(window)) return false;
  driver_->Drag(window, POINT{x1, y1}, POINT{x2, y2}, oxu::win::input::Button::Left, mods, steps);
  return true;
}

bool ScriptRunner::Key(const ScriptLine& line) {
  const auto& v = line.values;
  HWND window = nullptr;
  if (line.command == "type") {
    // Quotes are required, so spaces, tabs and line breaks in the text arrive as meant.
    if (v.size() != 1 || v[0].kind != Value::Kind::Text) return Fail("type takes a quoted text");
    if (!NeedWindow(window)) return false;
    driver_->Type(v[0].text);
    return true;
  }
  UINT mods = 0;
  bool right = false;
  // Uses the word as written, so `key 5` works although the parser has made a number of it.
  const int code = v.empty() ? 0 : KeyCode(v[0].word);
  if (code == 0 || !Modifiers(v, 1, mods, right) || right) return Fail("key takes a key name and ctrl, shift, alt");
  if (!NeedWindow(window)) return false;
  driver_->Key(static_cast<UINT>(code), mods);
  return true;
}

// `menusPrinted_` lasts from call to call: with 3 printed and 5 recorded, only entries 3 and 4
// come out, so no menu is shown twice.
void ScriptRunner::PrintMenus() {
  const std::vector<std::string>& menus = driver_->MenuSnapshots();
  for (; menusPrinted_ < menus.size(); ++menusPrinted_) out_ << "menu " << menus[menusPrinted_] << "\n";
}

// Queues an answer with the driver for a menu, message box or dialog and returns without waiting,
// so it belongs before the line that opens the window.
bool ScriptRunner::Answer(const ScriptLine& line) {
  using oxu::win::testing::Action;
  using oxu::win::testing::Match;
  const auto& v = line.values;
  const std::string kind = v.empty() ? "" : v[0].word;
  int number = 0;
  if (kind == "menu" && v.size() == 2 && Whole(v[1], number) && number >= 0) {
    driver_->AnswerMenu(static_cast<UINT>(number));
    return true;
  }
  if (kind == "messagebox" && v.size() == 2 && Whole(v[1], number)) {
    driver_->Answer(Match::Kind(oxu::win::ModalKind::MessageBox), {Action::Click(number)});
    return true;
  }
  if (kind != "dialog" || v.size() < 4) {
    return Fail("answer takes dialog ID|\"CAPTION\" followed by click ID, text ID \"TEXT\", select ID ROW, print ID, caption, "
                "render FILE.png or end CODE; "
                "or messagebox ID, or menu ITEM (0 closes the menu)");
  }
  // Only a starting value: each path that goes on replaces it with a match by caption or by
  // template number.
  Match match = Match::Dialog(0);
  if (v[1].kind == Value::Kind::Text) match = Match::Caption(v[1].text);
  else if (Whole(v[1], number)) match = Match::Dialog(number);
  else return Fail("answer dialog takes a template number or a quoted caption");
  std::vector<Action> steps;
  // Steps differ in length, so each branch moves `i` past its own words. The bounds are checked
  // before the values are read, and a step cut short ends in the error below.
  for (size_t i = 2; i < v.size();) {
    const std::string& step = v[i].word;
    int id = 0, row = 0;
    if (step == "click" && i + 1 < v.size() && Whole(v[i + 1], id)) {
      steps.push_back(Action::Click(id));
      i += 2;
    } else if (step == "text" && i + 2 < v.size() && Whole(v[i + 1], id) && v[i + 2].kind == Value::Kind::Text) {
      steps.push_back(Action::SetText(id, v[i + 2].text));
      i += 3;
    } else if (step == "select" && i + 2 < v.size() && Whole(v[i + 1], id) && Whole(v[i + 2], row)) {
      steps.push_back(Action::Select(id, row));
      i += 3;
    } else if (step == "print" && i + 1 < v.size() && Whole(v[i + 1], id)) {
      // What a control of the dialog shows, as a line of the output.
      steps.push_back(Action::Run([this, id](HWND dialog) {
        out_ << "dialog item " << id << " = " << WindowTextUtf8(GetDlgItem(dialog, id)) << "\n";
        // The dialog opens while a later line is still running, so the flush at the end of Run
        // would come too late for someone reading along.
        out_.flush();
      }));
      i += 2;
    } else if (step == "caption") {
      // The dialog's own title, as a line of the output.
      steps.push_back(Action::Run([this](HWND dialog) {
        out_ << "dialog caption = " << WindowTextUtf8(dialog) << "\n";
        out_.flush();
      }));
      i += 1;
    } else if (step == "end" && i + 1 < v.size() && Whole(v[i + 1], id)) {
      steps.push_back(Action::End(id));
      i += 2;
    } else if (step == "render" && i + 1 < v.size()) {
      // The dialog's picture as it shows now; a picture that cannot be written is only reported.
      const std::string file = v[i + 1].kind == Value::Kind::Text ? kernel::ToUtf8(v[i + 1].text) : v[i + 1].word;
      // `file` is captured by copy, because the parsed line is gone by the time the dialog runs
      // this step.
      steps.push_back(Action::Run([this, file](HWND dialog) {
        driver_->PaintPending();
        if (!driver_->RenderToPng(dialog, file)) out_ << "error: answer render: " << file << " cannot be written\n";
      }));
      i += 2;
    } else {
      return Fail("an answer step is click ID, text ID \"TEXT\", select ID ROW, print ID, caption, render FILE.png or end CODE");
    }
  }
  // Passed on only after every step has parsed, so a faulty line queues nothing.
  driver_->Answer(match, std::move(steps));
  return true;
}

bool ScriptRunner::Render(const ScriptLine& line) {
  const auto& v = line.values;
  int id = 0;
  if (v.empty() || v.size() > 2 || (v.size() == 2 && !Whole(v[1], id))) return Fail("render takes FILE.png and a child's id");
  HWND window = nullptr;
  if (!NeedWindow(window)) return false;
  if (v.size() == 2) {
    // With an id the picture shows that child alone and not the whole control window.
    window = GetDlgItem(window, id);
    if (window == nullptr) return Fail("render: the control has no child " + std::to_string(id));
  }
  // Outstanding painting is done first, so the picture shows the effect of the lines before it.
  driver_->PaintPending();
  return driver_->RenderToPng(window, v[0].word) || Fail("render: " + v[0].word + " cannot be written");
}

// Prints one line for each function in the type information. A property that can be read and
// written has a function for each, so it appears twice.
bool ScriptRunner::Members() {
  com::ComPtr<ITypeInfo> info;
  if (FAILED(dispatch_->GetTypeInfo(0, 0, info.Receive()))) return Fail("the control describes no members");
  TYPEATTR* attributes = nullptr;
  if (FAILED(info->GetTypeAttr(&attributes))) return Fail("the control describes no members");
  // Copied out because `attributes` is invalid after its release on the next line.
  const WORD functions = attributes->cFuncs;
  info->ReleaseTypeAttr(attributes);
  for (UINT f = 0; f < functions; ++f) {
    FUNCDESC* function = nullptr;
    if (FAILED(info->GetFuncDesc(f, &function))) continue;
    BSTR names[64] = {};
    UINT count = 0;
    info->GetNames(function->memid, names, 64, &count);
    // The first name is the member's own. If GetNames yields none, `count` stays 0 and the member
    // prints as `?`.
    const char* kind = function->invkind == INVOKE_PROPERTYGET ? "get" : function->invkind == INVOKE_PROPERTYPUT ? "put" : "method";
    out_ << "member " << function->memid << " " << kind << " " << (count ? kernel::ToUtf8(com::BstrView(names[0])) : "?") << "(";
    // Names come per DISPID, so a setter's value parameter may have none of its own.
    int shown = 0;
    for (SHORT p = 0; p < function->cParams; ++p) {
      // The parameter marked as return value is not an argument a script writes, so it is left
      // out.
      if (function->lprgelemdescParam[p].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) continue;
      // Parameter `p` has its name at p + 1. With the two names Item and Index, parameter 0 prints
      // as Index, and parameter 1 finds 2 < 2 false and prints as `value`.
      const std::string name = static_cast<UINT>(p + 1) < count ? kernel::ToUtf8(com::BstrView(names[p + 1])) : "value";
      out_ << (shown++ ? ", " : "") << name;
    }
    out_ << ")\n";
    // The names and the function description are owned here and must be released on each pass,
    // after the last use of `function`.
    for (UINT i = 0; i < count; ++i) SysFreeString(names[i]);
    info->ReleaseFuncDesc(function);
  }
  return true;
}

}  // namespace host
