/*
 * Turns the kind texts of the error classes into shared codes. When an error class is initialised,
 * ErrorBase::FactoryInit registers its texts with ErrorMgr and stores the codes in the class's own
 * array; Code, First and Next initialise the class before reading that array. Lookup goes the
 * other way, from a code to its full text. The registry belongs to ErrorMgr and lasts from its
 * initialisation to its termination.
 */
#include "pdfengine/gco/errmgr.h"

#include <cstring>

#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/stringmap.h"

namespace pdfengine {

namespace {

// Position matters: Code uses the Kind value as an index, so the texts must keep the order of the
// enum. Error::RangeCheck is 6 and picks the seventh text. The same holds for the tables below and
// their classes.
constexpr const char* kErrorTexts[] = {
    "Unknown: Unknown Error Occurred",
    "Failure: Internal / Unexpected Catastrophic Condition",
    "Abort: User requested operation be aborted",
    "AbstractMethod: Attempt to Invoke Abstract Virtual Function",
    "Unimplemented: Unimplemented Feature",
    "OutOfMemory: Out Of Memory",
    "RangeCheck: Value Out Of Range or Index Out Of Bounds",
    "LimitCheck: Internal Limit exceeded",
    "UndefinedResult: Divide by Zero or Other Undefined Error",
    "NotFound: Expected Item Not Found",
    "AlreadyExists: Item Already Exists",
    "SyntaxError: Data Format Error on input",
    "TypeError: Wrong Data Type on input",
    "IOError: I/O Error",
    "DataError: Data Encoding / Syntax Error on input",
    "EOFError: Unexpected End Of File",
    "DiskFull: No Space Left on Device",
    "FileNotFound: File Not Found",
    "FileExists: File Already Exists",
    "AccessDenied: Permission Error / Requested Access Denied",
    "PasswordRequired: Try again with appropriate password",
    "VersionError: Unsupported Version",
};

// A text without a colon is both name and message. "IOError" here still gets the same code as
// "IOError: I/O Error" above, and Lookup gives whichever text was registered first.
constexpr const char* kPdeTexts[] = {
    "VersionError",
    "IOError",
    "Failure",
    "RangeCheck",
    "LimitCheck",
    "notimplemented:Unimplemented",
    "invalidobject: Invalid PDF Object",
    "invalidnargs: Wrong number of arguments to PDF operator",
    "invalidresource: Invalid Resource",
    "PasswordRequired",
    "undefinedobject: Pdf Object not found",
};

constexpr const char* kGxeTexts[] = {
    "nocurrentpoint: Path requires move before draw",
    "freetypeerror: Error from FreeType Lib",
    "Failure",
    "UndefinedResult",
    "RangeCheck",
    "AbstractMethod",
    "Unimplemented",
    "LimitCheck",
};

constexpr const char* kPdfExceptionTexts[] = {
    "OutOfMemory", "EOFError", "SyntaxError", "RangeCheck", "FOPWorkaround: Apache FOP has a bug when creating pdf files",
};

constexpr const char* kFunctionErrorTexts[] = {"invalidobject"};
constexpr const char* kShaderErrorTexts[] = {"SyntaxError"};

// Takes the size from the table itself, so a code array grows with its texts.
template <size_t N>
constexpr int Count(const char* const (&)[N]) {
  return static_cast<int>(N);
}

const char* gErrorCodes[Count(kErrorTexts)];
// Separate from gErrorCodes although the texts are shared, because each class clears its own array
// when it is terminated.
const char* gFFsErrorCodes[Count(kErrorTexts)];
const char* gPdeCodes[Count(kPdeTexts)];
const char* gGxeCodes[Count(kGxeTexts)];
const char* gPdfExceptionCodes[Count(kPdfExceptionTexts)];
const char* gFunctionErrorCodes[Count(kFunctionErrorTexts)];
const char* gShaderErrorCodes[Count(kShaderErrorTexts)];

constinit ErrorKindList gErrorKinds{kErrorTexts, gErrorCodes, Count(kErrorTexts)};
constinit ErrorKindList gFFsErrorKinds{kErrorTexts, gFFsErrorCodes, Count(kErrorTexts)};
constinit ErrorKindList gPdeKinds{kPdeTexts, gPdeCodes, Count(kPdeTexts)};
constinit ErrorKindList gGxeKinds{kGxeTexts, gGxeCodes, Count(kGxeTexts)};
constinit ErrorKindList gPdfExceptionKinds{kPdfExceptionTexts, gPdfExceptionCodes, Count(kPdfExceptionTexts)};
constinit ErrorKindList gFunctionErrorKinds{kFunctionErrorTexts, gFunctionErrorCodes, Count(kFunctionErrorTexts)};
constinit ErrorKindList gShaderErrorKinds{kShaderErrorTexts, gShaderErrorCodes, Count(kShaderErrorTexts)};

StringSet* gRegistry = nullptr;
// Guards the registry's contents. Lookup does not take the class lock, so that lock alone would
// not keep it apart from a registration.
SpinLock gRegistryLock;

// The result can be null, for a class that has no kinds of its own; callers test for it.
const ErrorKindList* KindsOf(ClassRecord* c) { return static_cast<const ErrorKindList*>(c->data); }

}  // namespace

GCO_DEFINE_CLASS(ErrorMgr, Generic);
GCO_DEFINE_CLASS(ErrorBase, Generic);
GCO_DEFINE_CLASS(Error, ErrorBase, 0, 0, &gErrorKinds);
GCO_DEFINE_CLASS(FFsError, Error, 0, 0, &gFFsErrorKinds);
GCO_DEFINE_CLASS(PDE, ErrorBase, 0, 0, &gPdeKinds);
GCO_DEFINE_CLASS(GXE, ErrorBase, 0, 0, &gGxeKinds);
GCO_DEFINE_CLASS(PdfException, ErrorBase, 0, 0, &gPdfExceptionKinds);
GCO_DEFINE_CLASS(FunctionError, ErrorBase, 0, 0, &gFunctionErrorKinds);
GCO_DEFINE_CLASS(ShaderError, ErrorBase, 0, 0, &gShaderErrorKinds);

void ErrorMgr::FactoryInit(ClassRecord* c) {
  // A class inheriting this hook would pass its own record, and must not create a second registry.
  if (c == &ErrorMgr::gClass && !gRegistry) gRegistry = StringSet::New();
}

void ErrorMgr::FactoryTerm(ClassRecord* c) {
  if (c == &ErrorMgr::gClass) {
    // gco_TerminateClasses ends the most recently initialised class first. The manager is
    // initialised while the first error class is still registering, so it is listed earlier and
    // its registry outlives the error classes' codes.
    gco_Release(gRegistry);
    gRegistry = nullptr;
  }
  Generic::FactoryTerm(c);
}

const char* ErrorMgr::Register(const char* kindText) {
  // Gets the registry created, and must come before the guard: a caller inside class
  // initialisation already holds the class lock, so taking the two locks in the other order could
  // deadlock.
  Class();
  while (*kindText && static_cast<unsigned char>(*kindText) <= 32) ++kindText;
  const char* colon = std::strchr(kindText, ':');
  // For "notimplemented:Unimplemented" the length is 14, so the name is "notimplemented"; the
  // stored message is the whole text from its first nonblank.
  size_t length = colon ? static_cast<size_t>(colon - kindText) : std::strlen(kindText);
  while (colon && length > 0 && kindText[length - 1] == ' ') --length;
  SpinGuard guard(gRegistryLock);
  // The first registration of a name keeps its full text as the message of the code.
  return gRegistry->InternNWith(kindText, static_cast<int32_t>(length), const_cast<char*>(kindText));
}

const char* ErrorMgr::Lookup(const char* code) {
  // Does not start the manager: before the first registration and after termination the answer is
  // null.
  if (!code || !gRegistry) return nullptr;
  SpinGuard guard(gRegistryLock);
  if (!gRegistry->Contains(code)) return nullptr;
  return static_cast<const char*>(gRegistry->SecondValueOf(code));
}

void ErrorBase::FactoryInit(ClassRecord* c) {
  const ErrorKindList* kinds = KindsOf(c);
  if (!kinds) return;
  for (int i = 0; i < kinds->count; ++i) kinds->codes[i] = ErrorMgr::Register(kinds->texts[i]);
}

void ErrorBase::FactoryTerm(ClassRecord* c) {
  // The object system finishes the termination afterwards.
  if (const ErrorKindList* kinds = KindsOf(c)) {
    // The next initialisation fills the array again, from a new registry if the manager was ended
    // too.
    for (int i = 0; i < kinds->count; ++i) kinds->codes[i] = nullptr;
  }
}

ClassRecord* ErrorBase::Kinds(ClassRecord* c) { return gco_InitClass(c); }

const char* ErrorBase::First(ClassRecord* c, int* cursor) {
  *cursor = 0;
  // Next initialises the class, so the walk can start on one not used before.
  return Next(c, cursor);
}

const char* ErrorBase::Next(ClassRecord* c, int* cursor) {
  const ErrorKindList* kinds = KindsOf(gco_InitClass(c));
  // At the end the cursor stays put, so further calls return null too. For ShaderError, First
  // returns the one code and leaves the cursor at 1, where Next stops.
  if (!kinds || *cursor < 0 || *cursor >= kinds->count) return nullptr;
  return kinds->codes[(*cursor)++];
}

const char* ErrorBase::Code(ClassRecord* c, int kind) {
  // Initialisation has to come before the read, since the codes are null until FactoryInit has
  // registered them.
  const ErrorKindList* kinds = KindsOf(gco_InitClass(c));
  rt_Check(kinds && kind >= 0 && kind < kinds->count, "assert: kind < count");
  return kinds->codes[kind];
}

}  // namespace pdfengine
