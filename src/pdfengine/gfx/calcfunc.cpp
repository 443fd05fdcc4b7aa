#include "pdfengine/gfx/calcfunc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CalcFunc, Function);

enum class CalcOp : uint8_t {
  Push, JumpIfFalse, Jump,
  Abs, Add, Atan, Ceiling, Cos, Cvi, Cvr, Div, Exp, Floor, Idiv, Ln, Log, Mod, Mul, Neg, Round, Sin, Sqrt, Sub,
  Truncate, And, Bitshift, Eq, False, Ge, Gt, Le, Lt, Ne, Not, Or, True, Xor, Copy, Dup, Exch, Index, Pop, Roll,
};

struct CalcInstruction {
  CalcOp op;
  bool integer;   // for Push: the number is an integer
  int32_t target; // for jumps: the instruction to go to
  double value;   // for Push
};

namespace {

[[noreturn]] void Invalid() { RaiseErrorMsg<FunctionError>(FunctionError::invalidobject, "invalidobject"); }

struct NamedOp {
  const char* name;
  CalcOp op;
};

constexpr NamedOp kOperators[] = {
    {"abs", CalcOp::Abs},         {"add", CalcOp::Add},     {"atan", CalcOp::Atan},   {"ceiling", CalcOp::Ceiling},
    {"cos", CalcOp::Cos},         {"cvi", CalcOp::Cvi},     {"cvr", CalcOp::Cvr},     {"div", CalcOp::Div},
    {"exp", CalcOp::Exp},         {"floor", CalcOp::Floor}, {"idiv", CalcOp::Idiv},   {"ln", CalcOp::Ln},
    {"log", CalcOp::Log},         {"mod", CalcOp::Mod},     {"mul", CalcOp::Mul},     {"neg", CalcOp::Neg},
    {"round", CalcOp::Round},     {"sin", CalcOp::Sin},     {"sqrt", CalcOp::Sqrt},   {"sub", CalcOp::Sub},
    {"truncate", CalcOp::Truncate}, {"and", CalcOp::And},   {"bitshift", CalcOp::Bitshift}, {"eq", CalcOp::Eq},
    {"false", CalcOp::False},     {"ge", CalcOp::Ge},       {"gt", CalcOp::Gt},       {"le", CalcOp::Le},
    {"lt", CalcOp::Lt},           {"ne", CalcOp::Ne},       {"not", CalcOp::Not},     {"or", CalcOp::Or},
    {"true", CalcOp::True},       {"xor", CalcOp::Xor},     {"copy", CalcOp::Copy},   {"dup", CalcOp::Dup},
    {"exch", CalcOp::Exch},       {"index", CalcOp::Index}, {"pop", CalcOp::Pop},     {"roll", CalcOp::Roll},
};

bool IsDelimiter(char c) {
  return c == '{' || c == '}' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0' || c == '%';
}

// Splits the program into tokens: braces, and words between delimiters; comments are skipped.
class Tokens {
 public:
  Tokens(const char* text, int32_t length) : fText(text), fEnd(text + length) {}

  // The next token, or an empty text at the end.
  std::string Next() {
    for (;;) {
      while (fText < fEnd && (*fText == ' ' || *fText == '\t' || *fText == '\r' || *fText == '\n' || *fText == '\f' ||
                              *fText == '\0')) {
        ++fText;
      }
      if (fText < fEnd && *fText == '%') {
        while (fText < fEnd && *fText != '\n' && *fText != '\r') ++fText;
        continue;
      }
      break;
    }
    if (fText >= fEnd) return std::string();
    if (*fText == '{' || *fText == '}') return std::string(1, *fText++);
    const char* start = fText;
    while (fText < fEnd && !IsDelimiter(*fText)) ++fText;
    return std::string(start, fText);
  }

 private:
  const char* fText;
  const char* fEnd;
};

class Compiler {
 public:
  explicit Compiler(Tokens& tokens) : fTokens(tokens) {}

  std::vector<CalcInstruction> Program() {
    if (fTokens.Next() != "{") Invalid();
    Procedure(1);
    if (!fTokens.Next().empty()) Invalid();
    return std::move(fCode);
  }

 private:
  // Compiles up to the closing brace of a procedure whose opening brace has been read.
  void Procedure(int depth) {
    if (depth > CalcFunc::kMaxNesting) Invalid();
    for (std::string token = fTokens.Next();; token = fTokens.Next()) {
      if (token.empty()) Invalid();
      if (token == "}") return;
      if (token == "{") {
        Conditional(depth);
        continue;
      }
      Emit(Word(token));
    }
  }

  // { a } if, or { a } { b } ifelse; the first brace has been read.
  void Conditional(int depth) {
    int32_t test = Emit({CalcOp::JumpIfFalse, false, 0, 0});
    Procedure(depth + 1);
    std::string next = fTokens.Next();
    if (next == "if") {
      fCode[test].target = static_cast<int32_t>(fCode.size());
      return;
    }
    if (next != "{") Invalid();
    int32_t skip = Emit({CalcOp::Jump, false, 0, 0});
    fCode[test].target = static_cast<int32_t>(fCode.size());
    Procedure(depth + 1);
    if (fTokens.Next() != "ifelse") Invalid();
    fCode[skip].target = static_cast<int32_t>(fCode.size());
  }

  static CalcInstruction Word(const std::string& token) {
    for (const NamedOp& named : kOperators) {
      if (token == named.name) return {named.op, false, 0, 0};
    }
    char* end = nullptr;
    double value = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || *end || !std::isfinite(value)) Invalid();
    bool integer = token.find_first_of(".eE") == std::string::npos && std::fabs(value) < 2147483648.0;
    return {CalcOp::Push, integer, 0, value};
  }

  int32_t Emit(CalcInstruction instruction) {
    if (static_cast<int32_t>(fCode.size()) >= CalcFunc::kMaxInstructions) Invalid();
    fCode.push_back(instruction);
    return static_cast<int32_t>(fCode.size()) - 1;
  }

  Tokens& fTokens;
  std::vector<CalcInstruction> fCode;
};

// A value of the calculator: a number (integer or real) or a boolean.
struct Value {
  double v;
  enum Kind : uint8_t { Int, Real, Bool } kind;
};

// What stops a run: a program that misuses the stack or its operands.
struct RunError {};

class Machine {
 public:
  void Push(Value value) {
    if (fCount >= CalcFunc::kStackSize) throw RunError();
    fStack[fCount++] = value;
  }
  Value Pop() {
    if (fCount <= 0) throw RunError();
    return fStack[--fCount];
  }
  double PopNumber() {
    Value value = Pop();
    if (value.kind == Value::Bool) throw RunError();
    return value.v;
  }
  int64_t PopInt() {
    Value value = Pop();
    if (value.kind != Value::Int) throw RunError();
    return static_cast<int64_t>(value.v);
  }
  int Count() const { return fCount; }
  Value& At(int fromTop) {
    if (fromTop < 0 || fromTop >= fCount) throw RunError();
    return fStack[fCount - 1 - fromTop];
  }

  void Run(const CalcInstruction* code, int32_t length);

 private:
  static Value Number(double v) { return {v, Value::Real}; }
  static Value Integer(double v) {
    // Integer results beyond 32 bits become reals, as in PostScript.
    return std::fabs(v) < 2147483648.0 ? Value{v, Value::Int} : Value{v, Value::Real};
  }
  void Arithmetic(CalcOp op);

  Value fStack[CalcFunc::kStackSize];
  int fCount = 0;
};

void Machine::Arithmetic(CalcOp op) {
  switch (op) {
    case CalcOp::Add:
    case CalcOp::Sub:
    case CalcOp::Mul: {
      Value b = Pop(), a = Pop();
      if (a.kind == Value::Bool || b.kind == Value::Bool) throw RunError();
      double r = op == CalcOp::Add ? a.v + b.v : op == CalcOp::Sub ? a.v - b.v : a.v * b.v;
      Push(a.kind == Value::Int && b.kind == Value::Int ? Integer(r) : Number(r));
      return;
    }
    case CalcOp::Div: {
      double b = PopNumber(), a = PopNumber();
      if (b == 0) throw RunError();
      Push(Number(a / b));
      return;
    }
    case CalcOp::Idiv:
    case CalcOp::Mod: {
      int64_t b = PopInt(), a = PopInt();
      if (b == 0) throw RunError();
      Push(Integer(static_cast<double>(op == CalcOp::Idiv ? a / b : a % b)));
      return;
    }
    case CalcOp::Atan: {
      double den = PopNumber(), num = PopNumber();
      if (num == 0 && den == 0) throw RunError();
      double degrees = std::atan2(num, den) * 180 / M_PI;
      Push(Number(degrees < 0 ? degrees + 360 : degrees));
      return;
    }
    case CalcOp::Exp: {
      double e = PopNumber(), base = PopNumber();
      Push(Number(std::pow(base, e)));
      return;
    }
    default:
      break;
  }
  Value a = Pop();
  if (a.kind == Value::Bool) throw RunError();
  bool integer = a.kind == Value::Int;
  switch (op) {
    case CalcOp::Abs: Push(integer ? Integer(std::fabs(a.v)) : Number(std::fabs(a.v))); return;
    case CalcOp::Neg: Push(integer ? Integer(-a.v) : Number(-a.v)); return;
    case CalcOp::Ceiling: Push({std::ceil(a.v), a.kind}); return;
    case CalcOp::Floor: Push({std::floor(a.v), a.kind}); return;
    case CalcOp::Round: Push({std::floor(a.v + 0.5), a.kind}); return;
    case CalcOp::Truncate: Push({std::trunc(a.v), a.kind}); return;
    case CalcOp::Cos: Push(Number(std::cos(a.v * M_PI / 180))); return;
    case CalcOp::Sin: Push(Number(std::sin(a.v * M_PI / 180))); return;
    case CalcOp::Sqrt:
      if (a.v < 0) throw RunError();
      Push(Number(std::sqrt(a.v)));
      return;
    case CalcOp::Ln:
    case CalcOp::Log:
      if (a.v <= 0) throw RunError();
      Push(Number(op == CalcOp::Ln ? std::log(a.v) : std::log10(a.v)));
      return;
    case CalcOp::Cvi:
      if (!(std::fabs(a.v) < 2147483648.0)) throw RunError();
      Push({std::trunc(a.v), Value::Int});
      return;
    case CalcOp::Cvr: Push(Number(a.v)); return;
    default: throw RunError();
  }
}

void Machine::Run(const CalcInstruction* code, int32_t length) {
  for (int32_t pc = 0; pc < length;) {
    const CalcInstruction& in = code[pc++];
    switch (in.op) {
      case CalcOp::Push: Push({in.value, in.integer ? Value::Int : Value::Real}); break;
      case CalcOp::Jump: pc = in.target; break;
      case CalcOp::JumpIfFalse: {
        Value test = Pop();
        if (test.kind != Value::Bool) throw RunError();
        if (test.v == 0) pc = in.target;
        break;
      }
      case CalcOp::True: Push({1, Value::Bool}); break;
      case CalcOp::False: Push({0, Value::Bool}); break;
      case CalcOp::Eq:
      case CalcOp::Ne: {
        Value b = Pop(), a = Pop();
        bool equal = (a.kind == Value::Bool) == (b.kind == Value::Bool) && a.v == b.v;
        Push({static_cast<double>(equal == (in.op == CalcOp::Eq)), Value::Bool});
        break;
      }
      case CalcOp::Ge:
      case CalcOp::Gt:
      case CalcOp::Le:
      case CalcOp::Lt: {
        double b = PopNumber(), a = PopNumber();
        bool r = in.op == CalcOp::Ge ? a >= b : in.op == CalcOp::Gt ? a > b : in.op == CalcOp::Le ? a <= b : a < b;
        Push({static_cast<double>(r), Value::Bool});
        break;
      }
      case CalcOp::And:
      case CalcOp::Or:
      case CalcOp::Xor: {
        Value b = Pop(), a = Pop();
        if (a.kind != b.kind || a.kind == Value::Real) throw RunError();
        int64_t x = static_cast<int64_t>(a.v), y = static_cast<int64_t>(b.v);
        int64_t r = in.op == CalcOp::And ? (x & y) : in.op == CalcOp::Or ? (x | y) : (x ^ y);
        Push({static_cast<double>(static_cast<int32_t>(r)), a.kind});
        break;
      }
      case CalcOp::Not: {
        Value a = Pop();
        if (a.kind == Value::Real) throw RunError();
        Push(a.kind == Value::Bool ? Value{a.v == 0 ? 1.0 : 0.0, Value::Bool}
                                   : Value{static_cast<double>(~static_cast<int32_t>(a.v)), Value::Int});
        break;
      }
      case CalcOp::Bitshift: {
        int64_t shift = PopInt(), x = PopInt();
        uint32_t bits = static_cast<uint32_t>(static_cast<int32_t>(x));
        uint32_t r = shift >= 32 || shift <= -32 ? 0 : shift >= 0 ? bits << shift : bits >> -shift;
        Push({static_cast<double>(static_cast<int32_t>(r)), Value::Int});
        break;
      }
      case CalcOp::Dup: Push(At(0)); break;
      case CalcOp::Pop: Pop(); break;
      case CalcOp::Exch: {
        Value b = Pop(), a = Pop();
        Push(b);
        Push(a);
        break;
      }
      case CalcOp::Copy: {
        int64_t n = PopInt();
        if (n < 0 || n > fCount || fCount + n > CalcFunc::kStackSize) throw RunError();
        for (int64_t i = 0; i < n; ++i) fStack[fCount + i] = fStack[fCount - n + i];
        fCount += static_cast<int>(n);
        break;
      }
      case CalcOp::Index: {
        int64_t n = PopInt();
        if (n < 0 || n >= fCount) throw RunError();
        Push(At(static_cast<int>(n)));
        break;
      }
      case CalcOp::Roll: {
        int64_t j = PopInt(), n = PopInt();
        if (n < 0 || n > fCount) throw RunError();
        if (n > 0) {
          j %= n;
          if (j < 0) j += n;
          std::rotate(fStack + fCount - n, fStack + fCount - j, fStack + fCount);
        }
        break;
      }
      default: Arithmetic(in.op); break;
    }
  }
}

double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

CalcFunc* CalcFunc::New(const double* domain, int m, const double* range, int n, const char* program, int32_t length) {
  if (m < 1 || m > MAX_SAMPLE_DIMENSIONS || n < 1 || n > kMaxFunctionOutputs || !program || length < 0) Invalid();
  Tokens tokens(program, length);
  std::vector<CalcInstruction> code = Compiler(tokens).Program();
  auto* f = static_cast<CalcFunc*>(Generic::New(Class()));
  f->fNIn = m;
  f->fNOut = n;
  f->fDomain = static_cast<double*>(rt_memdupX(domain, 2 * m, sizeof(double)));
  f->fRange = static_cast<double*>(rt_memdupX(range, 2 * n, sizeof(double)));
  f->fCodeLength = static_cast<int32_t>(code.size());
  if (!code.empty()) {
    f->fCode = static_cast<CalcInstruction*>(rt_memdupX(code.data(), f->fCodeLength, sizeof(CalcInstruction)));
  }
  return f;
}

CalcFunc::~CalcFunc() {
  rt_free(fDomain);
  rt_free(fRange);
  rt_free(fCode);
}

void CalcFunc::Evaluate(const double* in, double* out) {
  Machine machine;
  bool ran = true;
  try {
    for (int i = 0; i < fNIn; ++i) machine.Push({Clamp(in[i], fDomain[2 * i], fDomain[2 * i + 1]), Value::Real});
    machine.Run(fCode, fCodeLength);
    if (machine.Count() < fNOut) throw RunError();
  } catch (const RunError&) {
    ran = false;
  }
  for (int k = 0; k < fNOut; ++k) {
    double v = 0;
    if (ran) {
      const Value& value = machine.At(fNOut - 1 - k);
      v = std::isnan(value.v) ? 0 : value.v;
    }
    out[k] = Clamp(v, fRange[2 * k], fRange[2 * k + 1]);
  }
}

}  // namespace pdfengine
