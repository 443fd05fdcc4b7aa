// oxu-dms: one document-server operation as the plug-in makes it, from the launch parameters of
// a file. It prints the answer, the request made (the operation, its launch parameter and the
// request parameters, secrets masked as the log masks them) and the document's two error texts.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "hosts/http/LaunchParameterFile.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_input.h"
#include "http/HttpManager.h"
#include "http/Logger.h"
#include "http/UrlEncoding.h"
#include "integration/ByteArraySourceStream.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DocData.h"
#include "platform/kernel/files.h"
#include "platform/kernel/temp_files.h"

namespace {

// Runs one named document-server operation and prints what came of it. main finds the name in the
// Operations table, checks the argument count, loads the launch parameters, initialises the HTTP
// layer and copies the parameters into a DocData. The table entry's function then drives that
// document's accessor and fills the answer text. The request parameters shown come from a
// temporary trace log, read back and deleted after the call, so the logger has to be set up before
// the operation runs and turned down before the log is read.
constexpr char kProgram[] = "oxu-dms";
constexpr char kUsage[] =
    "usage: oxu-dms PARAMS.txt OPERATION [ARG...]\n"
    "  PARAMS.txt  the launch parameters, one name=value a line (docid, sessionid, the server\n"
    "              operations' URLs, the HTTP library's settings); the log goes to a file of its own\n"
    "  OPERATION   markuplist | getmarkup NAME OUT | createmarkup FILE NAME | updatemarkup NAME FILE\n"
    "              | createdxfmarkup NAME FILE | closemarkup NAME | closedoc | dbvalue PARAMETER\n"
    "              | getsecurityxml OUT | getredactlistfile OUT | haspermission\n"
    "              | stamptemplatelist | getstamptemplate NAME OUT | createstamptemplate FILE NAME\n"
    "              | updatestamptemplate NAME FILE | closestamptemplate NAME | insertstamptemplate NAME OUT\n"
    "              | resolvestampentity REQUESTFILE | exportcsf FILE NAME | exportpdf FILE NAME\n"
    "              | exporttif FILE NAME | outputtextcomparereport FILE NAME\n"
    "              | retrievesignatureitemdatarules USER | retrievesignatureitemdata USER TYPE EXT\n"
    "              | savesignatureitemdata USER TYPE TEXT\n"
    "  NAME is a native name (display|author|date) or, for the create operations, a display name\n"
    "exit codes: 0 done, 1 the operation failed (the error texts say why), 2 bad arguments or files\n";

using Args = std::vector<std::u16string>;
using integration::DMSDataAccessor;

// Serves both console output and file paths: texts stay UTF-16 inside the program and become UTF-8
// here.
std::string Narrow(const std::u16string& text) { return http::ToUtf8(text); }

// A fetched file copied to where the person asked for it.
bool CopyOut(const std::u16string& from, const std::u16string& to, std::u16string* answer) {
  // With an error_code argument copy_file reports a failed copy through it instead of throwing, so
  // the failure can become the answer text.
  std::error_code error;
  std::filesystem::copy_file(Narrow(from), Narrow(to), std::filesystem::copy_options::overwrite_existing, error);
  *answer = error ? u"cannot write " + to : u"written to " + to;
  return !error;
}

// Puts a line break between names but none after the last: "a" and "b" give "a\nb", and an empty
// list gives an empty text.
std::u16string Lines(const integration::NameList& names) {
  std::u16string text;
  for (const std::u16string& name : names) text += (text.empty() ? u"" : u"\n") + name;
  return text;
}

// One row of the command table. `arguments` counts only what follows OPERATION, and main checks it
// before calling `run`, so the functions index their Args without a size check; a row whose count
// is too low would read past the end. The name is also the key of the launch parameter that main
// prints as the request's target. `run` returns success, which becomes the exit status, and may
// leave a text to print.
struct Operation {
  const char* name;
  size_t arguments;
  std::function<bool(DMSDataAccessor&, const Args&, std::u16string*)> run;
};

// The table is built once, on the first call, and lives until the program ends, so main can keep a
// pointer to one of its rows.
const std::vector<Operation>& Operations() {
  static const std::vector<Operation> operations = {
      {"markuplist", 0,
       [](DMSDataAccessor& a, const Args&, std::u16string* out) {
         integration::NameList names;
         // The result is held until the names are written out, so whatever the call put in the
         // list is printed even when it reports failure.
         const bool done = a.RetrieveMarkupList(false, names);
         *out = Lines(names);
         return done;
       }},
      {"getmarkup", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         std::u16string file;
         // The copy is made only after a successful fetch, and both must succeed. When the fetch
         // fails, the answer stays empty and the reason is left to the document's error texts.
         return a.RetrieveMarkup(v[0], false, &file) && CopyOut(file, v[1], out);
       }},
      {"createmarkup", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         *out = v[1];
         // `out` goes in holding the display name and is printed afterwards with whatever the call
         // left in it.
         return a.SaveAsMarkup(out, v[0]);
       }},
      {"updatemarkup", 2, [](DMSDataAccessor& a, const Args& v, std::u16string*) { return a.SaveMarkup(v[0], v[1]); }},
      {"createdxfmarkup", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) { return a.SaveMarkupAsDXF(v[0], v[1]); }},
      {"closemarkup", 1, [](DMSDataAccessor& a, const Args& v, std::u16string*) { return a.CloseMarkup(v[0]); }},
      {"closedoc", 0, [](DMSDataAccessor& a, const Args&, std::u16string*) { return a.CloseDoc(); }},
      {"dbvalue", 1, [](DMSDataAccessor& a, const Args& v, std::u16string* out) { return a.GetDBValue(v[0], out); }},
      {"getsecurityxml", 1,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         std::u16string file;
         // A successful call that names no file counts as done: nothing is copied, OUT is not
         // created and the answer stays empty.
         return a.GetSecurityXML(&file) && (file.empty() || CopyOut(file, v[0], out));
       }},
      {"getredactlistfile", 1,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         std::u16string file;
         return a.GetRedactListFile(&file) && (file.empty() || CopyOut(file, v[0], out));
       }},
      {"haspermission", 0,
       [](DMSDataAccessor& a, const Args&, std::u16string* out) {
         bool allowed = false;
         // Two separate results: `allowed` is the answer, `done` says whether the question could
         // be asked. A refusal therefore still exits with 0 if the call itself succeeded.
         const bool done = a.HasPermission(&allowed);
         *out = allowed ? u"allowed" : u"refused";
         return done;
       }},
      {"stamptemplatelist", 0,
       [](DMSDataAccessor& a, const Args&, std::u16string* out) {
         integration::NameList names;
         const bool done = a.RetrieveStampTemplateList(names);
         *out = Lines(names);
         return done;
       }},
      {"getstamptemplate", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         std::u16string file;
         return a.RetrieveStampTemplate(v[0], &file) && CopyOut(file, v[1], out);
       }},
      {"createstamptemplate", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) { return a.SaveAsStampTemplate(v[1], out, v[0]); }},
      {"updatestamptemplate", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) { return a.SaveStampTemplate(v[0], v[1]); }},
      {"closestamptemplate", 1,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) { return a.CloseStampTemplate(v[0]); }},
      {"insertstamptemplate", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         std::u16string file;
         return a.InsertStampTemplate(v[0], &file) && CopyOut(file, v[1], out);
       }},
      {"resolvestampentity", 1,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         std::ifstream in(Narrow(v[0]), std::ios::binary);
         // The stream-buffer iterators take the bytes as they are, white space included. The
         // braces matter: with parentheses this line could be parsed as a function declaration.
         const std::string request{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
         return a.ResolveStampEntityTokenSet(http::FromUtf8(request), out, nullptr);
       }},
      {"exportcsf", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) {
         std::ifstream in(Narrow(v[0]), std::ios::binary);
         const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
         // The source is given a pointer into `bytes`, which is declared first and so is destroyed
         // after it.
         integration::ByteArraySourceStream source(bytes.data(), bytes.size());
         bool cancelled = false;
         return a.ExportCSFWithMarkupBurnin(v[1], &source, &cancelled, nullptr);
       }},
      {"exportpdf", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) {
         bool cancelled = false;
         // The command line gives FILE then NAME, while the accessor takes the name first, hence
         // v[1] before v[0].
         return a.ExportPDFWithMarkupBurnin(v[1], v[0], &cancelled, nullptr);
       }},
      {"exporttif", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) {
         bool cancelled = false;
         return a.ExportTIFWithMarkupBurnin(v[1], v[0], &cancelled, nullptr);
       }},
      {"outputtextcomparereport", 2,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) {
         return a.OutputTextCompareReport(v[1], v[0], nullptr);
       }},
      {"retrievesignatureitemdatarules", 1,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         // Index i means the same item in `rules`, `allowed` and `items` below; the order of the
         // call's arguments must match the order of the labels.
         std::u16string rules[5];
         bool allowed[5] = {};
         bool suppress = false;
         bool requested = false;
         a.GetRulesForSignatureDataItems(v[0], &rules[0], &allowed[0], &rules[1], &allowed[1], &rules[2], &allowed[2],
                                         &rules[3], &allowed[3], &rules[4], &allowed[4], &suppress, &requested);
         const char16_t* items[] = {u"signature image", u"initials image", u"seal image", u"name", u"title"};
         // The inner parentheses make a string first, since two plain character pointers cannot be
         // added. A rule "x" that is allowed at index 3 gives "name: x (allowed)".
         for (int i = 0; i < 5; ++i) *out += items[i] + (u": " + rules[i]) + (allowed[i] ? u" (allowed)\n" : u"\n");
         *out += suppress ? u"edit dialog suppressed" : u"edit dialog shown";
         // Success is taken from the flag the call fills in, not from a return value.
         return requested;
       }},
      {"retrievesignatureitemdata", 3,
       [](DMSDataAccessor& a, const Args& v, std::u16string* out) {
         return a.GetSignatureItemData(v[0], v[1], v[2], out);
       }},
      {"savesignatureitemdata", 3,
       [](DMSDataAccessor& a, const Args& v, std::u16string*) {
         return a.SaveSignatureItemData(v[0], v[1], v[2], false);
       }},
  };
  return operations;
}

// The request parameters that the log recorded, one "name=value" each (secrets already masked).
std::vector<std::u16string> LoggedParameters(const std::string& logPath) {
  std::ifstream in(logPath, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::u16string text;
  // The log is decoded as UTF-16 with the low byte first: bytes 41 00 give U+0041, "A". An odd
  // last byte is dropped. The casts to unsigned char keep a byte of 0x80 or more from being
  // sign-extended over the other half.
  for (size_t at = 0; at + 1 < bytes.size(); at += 2)
    text +=
        static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
  static const std::u16string kCall = u"HttpAgent::SetParameter(\"";
  std::vector<std::u16string> parameters;
  // The search resumes one character past the last match, so an entry that is skipped does not end
  // the scan.
  for (size_t at = text.find(kCall); at != std::u16string::npos; at = text.find(kCall, at + 1)) {
    const size_t name = at + kCall.size();
    const size_t comma = text.find(u"\",\"", name);
    const size_t end = text.find(u"\") called.", name);
    // An entry is used only if its separator comes before its own closing text. Otherwise the
    // separator found belongs to a later entry, and the two would be merged into one false pair.
    if (comma == std::u16string::npos || end == std::u16string::npos || comma > end) continue;
    // The separator is three characters long. For SetParameter("docid","42") called. the name
    // starts at 0, `comma` is 5 and `end` is 10, so the value is 10 - 5 - 3 = 2 characters from
    // position 8: "docid=42".
    parameters.push_back(text.substr(name, comma - name) + u"=" + text.substr(comma + 3, end - comma - 3));
  }
  return parameters;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  if (argc < 3) return hostio::BadUsage(kProgram, kUsage);
  const Operation* operation = nullptr;
  for (const Operation& candidate : Operations()) {
    // Converting to std::string makes this a comparison of text, not of two pointers.
    if (candidate.name == std::string(argv[2])) operation = &candidate;
  }
  // The first three entries of argv are the program, PARAMS.txt and OPERATION: getmarkup with its
  // two arguments has argc 5. The earlier test for argc below 3 keeps the subtraction from going
  // negative before the cast to size_t.
  if (operation == nullptr || static_cast<size_t>(argc - 3) != operation->arguments)
    return hostio::BadUsage(kProgram, kUsage, operation == nullptr ? "unknown operation" : "wrong number of arguments");
  http::LaunchParameters params;
  if (!hostio::ReadLaunchParameterFile(kProgram, argv[1], params)) return 2;
  std::u16string error;
  if (!http::HttpManager::GetInstance().Initialize(params, error)) {
    std::fprintf(stderr, "%s: %s\n", kProgram, Narrow(error).c_str());
    return 1;
  }
  const std::u16string log = kernel::CreateUniqueFile(kernel::TempFolder(), u"oxu-dms-log-");
  http::Logger::GetInstance().SetLevel(http::kTrace);
  // Without a temporary file no path is set, and the parameter lines are later left out; the
  // operation runs all the same.
  if (!log.empty()) http::Logger::GetInstance().SetLogFilePath(log);

  integration::DocData doc;
  // The document needs its parameters before the accessor is used; the request line below also
  // reads the operation's entry back from it.
  for (const auto& [name, value] : params) doc.SetParam(name, value);
  Args args;
  for (int at = 3; at < argc; ++at) args.push_back(http::FromUtf8(argv[at]));
  std::u16string answer;
  // A failure does not return here, because the request and the error texts are most needed then.
  const bool done = operation->run(doc.Accessor(), args, &answer);

  std::printf("answer: %s\n", Narrow(answer).c_str());
  std::printf("request: %s at %s\n", operation->name, Narrow(doc.GetParam(http::FromUtf8(operation->name))).c_str());
  if (!log.empty()) {
    // Nothing more goes to the log that is read back and removed here.
    http::Logger::GetInstance().SetLevel(5);
    for (const std::u16string& parameter : LoggedParameters(Narrow(log)))
      std::printf("parameter: %s\n", Narrow(parameter).c_str());
    // LoggedParameters has closed its stream by the time it returns, so the trace can be removed
    // and does not stay in the temporary folder.
    DeleteFileW(log.c_str());
  }
  std::printf("message: %s\ndetail: %s\n", Narrow(doc.GetLastErrorMessage()).c_str(),
              Narrow(doc.GetLastErrorDetail()).c_str());
  return done ? 0 : 1;
}
