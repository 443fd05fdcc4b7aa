// oxu-pdfcolor --from MODEL V... --to MODEL [--profile NAME]
// oxu-pdfcolor --function FILE OBJ X...
// oxu-pdfcolor --tint FILE OBJ
// Converts one colour between gray, rgb and cmyk (0-1 components): with the engine's own formulas,
// or from the colour profile NAME (a profile name or file of the colour manager) to the output
// profile of the target model. Evaluates the function object OBJ of the PDF file FILE at the
// inputs X. Prints the PostScript tint procedure of the DeviceN colour space OBJ of FILE, whose
// colorants are Separations over DeviceCMYK. Exit status 0 on success, 1 when a file, a profile
// or an object cannot be used, 2 for wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hosts/PdfHost.h"
#include "hosts/io/HostUsage.h"
#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrcms.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrsep.h"
#include "pdfengine/pdfdoc/pdffunc.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace {

using namespace pdfengine;

constexpr const char* kProgram = "oxu-pdfcolor";

constexpr const char* kUsage =
    "usage: oxu-pdfcolor --from gray|rgb|cmyk V... --to gray|rgb|cmyk [--profile NAME]\n"
    "       oxu-pdfcolor --function FILE OBJ X...\n"
    "       oxu-pdfcolor --tint FILE OBJ\n"
    "exit status: 0 done, 1 a file or value cannot be read, 2 usage\n";

int Usage() { return hostio::BadUsage(kProgram, kUsage); }

// The returned 1 is the documented status for unusable input, so callers can report and leave in
// one statement.
int Fail(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", kProgram, what.c_str());
  return 1;
}

// The number returned serves as the model and as its component count: Convert compares it with how
// many values were given and prints that many results. An unknown name gives 0, which Convert
// turns into a usage error.
int ModelOf(const char* name) {
  if (std::strcmp(name, "gray") == 0) return kModelGray;
  if (std::strcmp(name, "rgb") == 0) return kModelRgb;
  if (std::strcmp(name, "cmyk") == 0) return kModelCmyk;
  return 0;
}

// The whole text has to be a number: "0.5" passes, while "0.5x" and an empty text fail. Convert
// relies on the failure to find where the list of values ends. No range is checked here.
bool Number(const char* text, double* out) {
  char* end = nullptr;
  *out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// Six significant digits, separated by single spaces: 1/3 comes out as 0.333333.
void Print(const double* values, int count) {
  for (int i = 0; i < count; ++i) std::printf(i ? " %.6g" : "%.6g", values[i]);
  std::printf("\n");
}

int Convert(int argc, char** argv) {
  int from = 0, to = 0;
  const char* profile = nullptr;
  std::vector<double> values;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from") == 0 && i + 1 < argc) {
      from = ModelOf(argv[++i]);
      double v;
      // Takes values until the first text that is not a number, which the outer loop then reads as
      // an option. For "--from rgb 1 0 0 --to cmyk" it collects 1, 0 and 0 and stops in front of
      // "--to".
      while (i + 1 < argc && Number(argv[i + 1], &v)) {
        values.push_back(v);
        ++i;
      }
    } else if (std::strcmp(argv[i], "--to") == 0 && i + 1 < argc) {
      to = ModelOf(argv[++i]);
    } else if (std::strcmp(argv[i], "--profile") == 0 && i + 1 < argc) {
      profile = argv[++i];
    } else {
      return Usage();
    }
  }
  // Rejects a missing or unknown model as well as a wrong number of values, for instance two
  // values after rgb. SetValues below is handed a bare pointer with this count, so the check must
  // come first.
  if (!from || !to || static_cast<int>(values.size()) != from) return Usage();
  double out[MAX_COLOR_COMPONENTS] = {};
  if (!profile) {
    Clr* space = Clr_DeviceSpace(from);
    space->SetValues(from, values.data());
    if (to == kModelGray) space->GetGray(out);
    else if (to == kModelRgb) space->GetRgb(out);
    else space->GetCmyk(out);
    space->Release();
    Print(out, to);
    return 0;
  }
  ColorMgr* manager = ColorMgr_Current();
  // The target model is set before the profile is looked up, and nothing further down passes it
  // on: on this path "to" takes effect only through the colour manager.
  manager->SetOutputModel(to);
  ClrCms* space = ClrCms::FromName(ClrCms::Class(), profile);
  if (!space) return Fail(std::string("no colour profile or transform for ") + profile);
  // A named profile has a component count of its own, which may differ from the --from model, for
  // example a cmyk profile given with rgb values.
  if (space->NComponents() != from) {
    space->Release();
    return Fail(std::string(profile) + " is not a profile of " + ColorMgr_ModelName(from) + " colours");
  }
  space->SetValues(from, values.data());
  // The count reported by the space decides how much of out is printed here, not the number of the
  // target model.
  int count = space->GetBaseValues(out);
  space->Release();
  Print(out, count);
  return 0;
}

// The document and one of its objects, or a failure message.
PdfItem* ObjectOf(const char* path, const char* number, PdfDoc** doc, int* status) {
  std::string why;
  // The document is handed over through doc as soon as it opens, so a caller has to release it
  // even when the object is then not found and nullptr comes back.
  if (pdfhost::OpenDocument(path, nullptr, doc, &why) != pdfhost::kOpened) {
    *status = Fail(std::string(path) + ": " + why);
    return nullptr;
  }
  char* end = nullptr;
  long n = std::strtol(number, &end, 10);
  // Accepts 1 up to 2^30 - 1 with nothing after the digits, so the cast to int32_t cannot lose
  // anything. "12x", "0" and "-3" end in the same "no object" message as a number the document
  // lacks.
  PdfItem* item = end != number && *end == '\0' && n > 0 && n < (1L << 30) ? (*doc)->Get(static_cast<int32_t>(n)) : nullptr;
  if (!item) *status = Fail(std::string(path) + ": no object " + number);
  return item;
}

// The inputs are parsed before the file is opened, so a malformed number is a usage error (2)
// whatever the file holds.
int EvaluateFunction(int argc, char** argv) {
  if (argc < 4) return Usage();
  std::vector<double> inputs;
  for (int i = 4; i < argc; ++i) {
    double v;
    if (!Number(argv[i], &v)) return Usage();
    inputs.push_back(v);
  }
  PdfDoc* doc = nullptr;
  int status = 0;
  PdfItem* item = ObjectOf(argv[2], argv[3], &doc, &status);
  if (!item) {
    // doc may still be null here, when the file did not open, hence the free function in place of
    // a member call.
    gco_Release(doc);
    return status;
  }
  rt_ErrorValues error;
  Function* function = nullptr;
  if (!rt_Protect(error, [&] { function = PdfFunc_Get(item); })) {
    doc->Release();
    return Fail(std::string(argv[2]) + ": object " + argv[3] + " is not a function (" + pdfhost::ErrorText(error) + ")");
  }
  // Evaluate receives plain pointers without lengths, so the number of inputs has to match exactly
  // before the call. The expected count is read before the function is released, because the
  // message needs it.
  if (static_cast<int>(inputs.size()) != function->NInput()) {
    int expected = function->NInput();
    function->Release();
    doc->Release();
    return Fail("the function takes " + std::to_string(expected) + " inputs");
  }
  std::vector<double> outputs(static_cast<size_t>(function->NOutput()));
  // A calculator program that fails raises from its evaluation: the function and the document
  // are given back on that way out too.
  const bool evaluated = rt_Protect(error, [&] { function->Evaluate(inputs.data(), outputs.data()); });
  function->Release();
  doc->Release();
  if (!evaluated) {
    return Fail(std::string(argv[2]) + ": object " + argv[3] + ": the function fails (" + pdfhost::ErrorText(error) + ")");
  }
  Print(outputs.data(), static_cast<int>(outputs.size()));
  return 0;
}

// [/DeviceN [names] /DeviceCMYK tint << /Colorants << /name [/Separation /name alternate tint] >> >>]
ClrDevSeps* DeviceNOf(PdfArray* array) {
  // Entries are read only when the array has at least four; a shorter one leaves all three
  // pointers null and fails the check below with the same type error.
  PdfArray* names = array->Count() >= 4 ? array->GetArray(1) : nullptr;
  const char* family = array->Count() >= 4 ? array->GetName(0) : nullptr;
  const char* alternateName = array->Count() >= 4 ? array->GetName(2) : nullptr;
  if (!names || !family || std::strcmp(family, "/DeviceN") != 0 || names->Count() < 1 ||
      names->Count() > MAX_COLOR_COMPONENTS - 1) {
    RaiseErrorMsg<Error>(Error::TypeError, "not a DeviceN colour space");
  }
  if (!alternateName || std::strcmp(alternateName, "/DeviceCMYK") != 0) {
    RaiseErrorMsg<Error>(Error::TypeError, "the alternate space is not DeviceCMYK");
  }
  // The attributes are optional at this point: without them, or without /Colorants, only colorants
  // named /None can still be built.
  PdfDictionary* attributes = array->Count() >= 5 ? array->GetDict(4) : nullptr;
  PdfDictionary* colorants = attributes ? attributes->GetDict("Colorants") : nullptr;
  int count = names->Count();
  Clr* cmyk = Clr_DeviceSpace(4);
  std::vector<Clr*> separations;
  std::vector<const char*> colorantNames;
  ClrDevSeps* space = nullptr;
  // Everything collected so far is owned here, and an engine error arrives as an exception, so the
  // handler releases the finished separations and cmyk before passing it on.
  try {
    for (int i = 0; i < count; ++i) {
      const char* name = names->GetName(i);
      colorantNames.push_back(name);
      PdfArray* separation = colorants ? colorants->GetArray(name) : nullptr;
      // /None needs no entry in /Colorants, so it is handled before the check for one. It still
      // takes a place in the list, which keeps names and separations in step.
      if (name && std::strcmp(name, "/None") == 0) {
        separations.push_back(ClrNone::New());
        continue;
      }
      if (!separation || separation->Count() < 4) {
        RaiseErrorMsg<Error>(Error::TypeError, "a colorant has no Separation in /Colorants");
      }
      Function* tint = PdfFunc_Get(separation->Get(3));
      Clr* clr = nullptr;
      // tint is not yet in any list the outer handler releases, so it is given back here on
      // failure and just below on success.
      try {
        clr = Clr_NewSeparation(name, cmyk, tint);
      } catch (...) {
        tint->Release();
        throw;
      }
      tint->Release();
      separations.push_back(clr);
    }
    space = ClrDevSeps::New(ClrDevSeps::Class(), colorantNames.data(), separations.data(), count, cmyk);
  } catch (...) {
    for (Clr* s : separations) s->Release();
    cmyk->Release();
    throw;
  }
  // Only the finished space goes to the caller; the references used to build it are dropped here.
  for (Clr* s : separations) s->Release();
  cmyk->Release();
  return space;
}

int PrintTint(int argc, char** argv) {
  if (argc != 4) return Usage();
  PdfDoc* doc = nullptr;
  int status = 0;
  PdfItem* item = ObjectOf(argv[2], argv[3], &doc, &status);
  PdfArray* array = item ? item->AsArray() : nullptr;
  if (!array) {
    gco_Release(doc);
    // A nonzero status means ObjectOf has already printed its message; otherwise the object exists
    // but is not an array, and that is reported now.
    return status ? status : Fail(std::string(argv[2]) + ": object " + argv[3] + " is not a colour-space array");
  }
  rt_ErrorValues error;
  std::string procedure;
  bool ok = rt_Protect(error, [&] {
    ClrDevSeps* space = DeviceNOf(array);
    FFsBuf* out = FFsBuf::NewOwnedWriter();
    try {
      space->WritePostScript(out);
      int32_t length = 0;
      const uint8_t* bytes = out->GetBuffer(&length, nullptr);
      // The text is copied out because the bytes belong to the writer, which is released before
      // the procedure is printed.
      procedure.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    } catch (...) {
      out->Release();
      space->Release();
      throw;
    }
    out->Release();
    space->Release();
  });
  // The document is kept until the protected block is over, since array is one of its objects.
  doc->Release();
  if (!ok) return Fail(std::string(argv[2]) + ": object " + argv[3] + ": " + pdfhost::ErrorText(error));
  std::fputs(procedure.c_str(), stdout);
  return 0;
}

// Any first argument other than --function or --tint goes to Convert, which rejects what it does
// not know. The outer protection catches engine errors the modes leave unhandled, such as those of
// Convert, which has no protection of its own, and lets EndEngine run after them too.
int Run(int argc, char** argv) {
  if (argc < 2) return Usage();
  pdfhost::StartEngine();
  // Replaced on both ways out: by the mode's result when it returns, or by Fail's 1 when an error
  // was raised.
  int status = 3;
  rt_ErrorValues error;
  bool ok = rt_Protect(error, [&] {
    if (std::strcmp(argv[1], "--function") == 0) status = EvaluateFunction(argc, argv);
    else if (std::strcmp(argv[1], "--tint") == 0) status = PrintTint(argc, argv);
    else status = Convert(argc, argv);
  });
  if (!ok) status = Fail(pdfhost::ErrorText(error));
  pdfhost::EndEngine();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // A standard option that was answered ends the program here, before the engine is started.
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
