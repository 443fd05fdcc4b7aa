// Named engine errors. An error class lists its kinds ("RangeCheck", "undefinedobject: Pdf Object
// not found"); at class initialisation the error manager turns each kind's name into a code: the
// interned name, the same pointer for every class that registers the name, whose message is the
// full text of the first registration. A raising site names the kind and its class:
//   RaiseError<GXE>(GXE::RangeCheck);
#pragma once

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

class StringSet;

class ErrorMgr : public Generic {
  GCO_CLASS(ErrorMgr)

 public:
  static void FactoryInit(ClassRecord* c);  // creates the registry
  static void FactoryTerm(ClassRecord* c);  // releases it
  // Class operation 5: the code of the kind text (blanks skipped; the name is the part before
  // the first colon, trailing blanks removed). The text must outlive the engine run.
  static const char* Register(const char* kindText);
  // 6: the full text registered first for the code, or null.
  static const char* Lookup(const char* code);
};

// The class data of an error class: its kind texts and the codes they were given.
struct ErrorKindList {
  const char* const* texts;
  const char** codes;
  int count;
};

class ErrorBase : public Generic {
  GCO_CLASS(ErrorBase)

 public:
  static void FactoryInit(ClassRecord* c);  // registers every kind of the class
  static void FactoryTerm(ClassRecord* c);  // clears the codes
  static ClassRecord* Kinds(ClassRecord* c);                  // 5
  static const char* First(ClassRecord* c, int* cursor);      // 6
  static const char* Next(ClassRecord* c, int* cursor);       // 7: null after the last kind
  // The code of kind k of the class, initialising the class first.
  static const char* Code(ClassRecord* c, int kind);
};

class Error : public ErrorBase {
  GCO_CLASS(Error)

 public:
  enum Kind {
    Unknown, Failure, Abort, AbstractMethod, Unimplemented, OutOfMemory, RangeCheck, LimitCheck,
    UndefinedResult, NotFound, AlreadyExists, SyntaxError, TypeError, IOError, DataError, EOFError,
    DiskFull, FileNotFound, FileExists, AccessDenied, PasswordRequired, VersionError,
  };
};

// The stream layer's error class: the kinds of Error.
class FFsError : public Error {
  GCO_CLASS(FFsError)

 public:
  using Kind = Error::Kind;
};

// The PDF document layer.
class PDE : public ErrorBase {
  GCO_CLASS(PDE)

 public:
  enum Kind {
    VersionError, IOError, Failure, RangeCheck, LimitCheck, notimplemented, invalidobject,
    invalidnargs, invalidresource, PasswordRequired, undefinedobject,
  };
};

// The graphics layer.
class GXE : public ErrorBase {
  GCO_CLASS(GXE)

 public:
  enum Kind { nocurrentpoint, freetypeerror, Failure, UndefinedResult, RangeCheck, AbstractMethod, Unimplemented, LimitCheck };
};

// The PDF object layer.
class PdfException : public ErrorBase {
  GCO_CLASS(PdfException)

 public:
  enum Kind { OutOfMemory, EOFError, SyntaxError, RangeCheck, FOPWorkaround };
};

class FunctionError : public ErrorBase {
  GCO_CLASS(FunctionError)

 public:
  enum Kind { invalidobject };
};

class ShaderError : public ErrorBase {
  GCO_CLASS(ShaderError)

 public:
  enum Kind { SyntaxError };
};

template <class E>
const char* ErrorCode(typename E::Kind kind) {
  return ErrorBase::Code(&E::gClass, static_cast<int>(kind));
}

template <class E>
[[noreturn]] void RaiseError(typename E::Kind kind, rt_Where where = rt_Where::current()) {
  rt_RaiseError(ErrorCode<E>(kind), where);
}

template <class E>
[[noreturn]] void RaiseErrorMsg(typename E::Kind kind, const char* message, rt_Where where = rt_Where::current()) {
  rt_RaiseErrorMsg(ErrorCode<E>(kind), message, where);
}

}  // namespace pdfengine
