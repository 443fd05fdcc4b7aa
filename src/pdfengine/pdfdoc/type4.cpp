/*
 * Compiles the text of a small PostScript-like stack language to operation bytes plus a separate
 * literal list, and runs them on an operand stack. Compile cuts the text into tokens and braces,
 * and Token turns names into operations and numbers into PUSH with a literal. Execute then lets
 * Step carry out one operation at a time while fPc walks the code and fLp the literals, which must
 * move in step. The caller pushes arguments before Execute and pops results afterwards, because
 * Execute resets the control state but leaves the operands alone. Compile errors give a null
 * program, run errors a result code.
 */
#include "pdfengine/pdfdoc/type4.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_printf.h"
#include "pdfengine/gco/rt_utils.h"

namespace pdfengine {

GCO_DEFINE_CLASS(T4Code, Generic);
GCO_DEFINE_CLASS(T4vm, Generic);

namespace {

// The operations by code byte, in the byte order of their names (the order the compiler's
// binary search needs).
enum T4Op : uint8_t {
  // The value of an enumerator is both its code byte and its index in kOpNames, so a new operation
  // has to go in at the same place in both lists.
  kPrint, kContinue, kProc, kPush, kReturn, kStop, kAbs, kAdd, kAnd, kAtan, kBitshift, kCeiling, kCopy, kCos,
  kCvi, kCvr, kDiv, kDup, kEq, kExch, kExec, kExit, kExp, kFalse, kFloor, kGe, kGet, kGt, kIdiv, kIf, kIfelse,
  kIndex, kLe, kLn, kLog, kLoop, kLt, kMod, kMul, kNe, kNeg, kNot, kOr, kPop, kRoll, kRound, kSin, kSqrt, kSub,
  kTrue, kTruncate, kXor, kOpCount,
};

// Token searches this table by halves, so the names must stay in byte order: "=" first, then
// capitals, then small letters, and a name before its own extensions, as "if" before "ifelse". One
// entry out of place can make others impossible to find.
constexpr const char* kOpNames[kOpCount] = {
    "=", "CONTINUE", "PROC", "PUSH", "RETURN", "STOP", "abs", "add", "and", "atan", "bitshift", "ceiling", "copy",
    "cos", "cvi", "cvr", "div", "dup", "eq", "exch", "exec", "exit", "exp", "false", "floor", "ge", "get", "gt",
    "idiv", "if", "ifelse", "index", "le", "ln", "log", "loop", "lt", "mod", "mul", "ne", "neg", "not", "or", "pop",
    "roll", "round", "sin", "sqrt", "sub", "true", "truncate", "xor",
};

constexpr double kPi = 3.141592653589793;
constexpr int32_t kMaxNumberToken = 31;

bool IsSeparator(uint8_t c) { return static_cast<int8_t>(c) <= 32; }  // bytes 128 to 255 too
bool IsBrace(uint8_t c) { return c == '{' || c == '}'; }

// The braces fill kind, i, r, code and literal in that order. Numbers and booleans leave the last
// two at 0; a procedure keeps its start positions there and its literal count in i.
T4Value Bool(bool b) { return T4Value{T4Value::kBool, b ? 1 : 0, 0, 0, 0}; }
T4Value Int(int32_t i) { return T4Value{T4Value::kInt, i, 0, 0, 0}; }
T4Value Real(double r) { return T4Value{T4Value::kReal, 0, r, 0, 0}; }
// An integer result, or the real when it leaves the 32-bit range.
T4Value Whole(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX ? Int(static_cast<int32_t>(v)) : Real(double(v)); }

bool IsNumber(const T4Value& v) { return v.kind == T4Value::kInt || v.kind == T4Value::kReal; }
double NumberOf(const T4Value& v) { return v.kind == T4Value::kInt ? v.i : v.r; }

void PrintValue(FILE* file, const T4Value& v) {
  switch (v.kind) {
    case T4Value::kBool: std::fputs(v.i ? "true " : "false ", file); break;
    case T4Value::kInt: std::fprintf(file, "%d ", v.i); break;
    case T4Value::kReal: std::fprintf(file, "%f ", v.r); break;
    case T4Value::kProc: std::fputs("@proc ", file); break;
    // Bookkeeping literals end up here, so a dump shows them as a bare "@".
    default: std::fputs("@ ", file); break;
  }
}

}  // namespace

// ---- Compiler

bool T4Compiler::Fail(const char* why, int32_t offset, const char* token, int32_t tokenLength) {
  // The token points into the program text and has no closing zero, so it is copied first;
  // anything beyond 127 bytes is cut off in the message.
  char shown[128];
  const int32_t n = std::min<int32_t>(tokenLength, sizeof shown - 1);
  std::memcpy(shown, token, static_cast<size_t>(n));
  shown[n] = 0;
  fError = -1;
  rt_snprintf(fErrorText, sizeof fErrorText, "Error %d: %s @ offset %d, token %s", fError, why, offset, shown);
  return false;
}

// Answers false when the code is full and stores nothing; the callers report that as "Program Too
// Long". AddLiteral does the same for literals.
bool T4Compiler::Emit(uint8_t op) {
  if (fCodeLength >= T4Code::kMaxCode) return false;
  fCode[fCodeLength++] = op;
  return true;
}

bool T4Compiler::AddLiteral(const T4Value& value) {
  if (fLiteralCount >= T4Code::kMaxLiterals) return false;
  fLiterals[fLiteralCount++] = value;
  return true;
}

bool T4Compiler::Token(const char* token, int32_t length, int32_t offset) {
  // A token met before any brace opens the body itself, so "1 2 add" compiles to the same code as
  // "{1 2 add}".
  if (fDepth < 0) fDepth = 0;
  const char first = token[0];
  if (first == '-' || first == '.' || (first >= '0' && first <= '9')) {
    // The limit keeps the copy inside text[], with one byte left for the closing zero.
    if (length > kMaxNumberToken) return Fail("Not Number", offset, token, length);
    char text[kMaxNumberToken + 1];
    std::memcpy(text, token, static_cast<size_t>(length));
    text[length] = 0;
    T4Value value;
    // A point anywhere in the token makes it a real; without one it is read as an integer, so
    // "1e5" gives 1.
    if (std::memchr(text, '.', static_cast<size_t>(length))) {
      double real = 0;
      if (!rt_scandouble(text, &real) || !std::isfinite(real)) return Fail("Not Number", offset, token, length);
      value = Real(real);
    } else {
      // The leading digits are the number; what follows them is ignored.
      int32_t i = first == '-' ? 1 : 0;
      // Refuses a minus sign with no digit after it.
      if (i >= length || text[i] < '0' || text[i] > '9') return Fail("Not Number", offset, token, length);
      int64_t magnitude = 0;
      // Holding the magnitude at 2^40 keeps up to 31 digits from overflowing 64 bits, yet stays
      // far outside the 32-bit range, so Whole still turns it into a real. "3000000000" becomes
      // the real 3000000000, while "-2147483648" remains an integer.
      for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) magnitude = std::min<int64_t>(magnitude * 10 + (text[i] - '0'), INT64_C(1) << 40);
      value = Whole(first == '-' ? -magnitude : magnitude);
    }
    // The literal and its PUSH are added together: at run time the next PUSH takes the next
    // literal, with no index in the code.
    if (!AddLiteral(value) || !Emit(kPush)) return Fail("Program Too Long", offset, token, length);
    return true;
  }
  int lo = 0, hi = kOpCount - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const char* name = kOpNames[mid];
    const int32_t nameLength = static_cast<int32_t>(std::strlen(name));
    int c = std::memcmp(token, name, static_cast<size_t>(std::min(length, nameLength)));
    // When the common part is equal the shorter one sorts first, so the token "if" compared with
    // "ifelse" searches on to the left.
    if (c == 0) c = length < nameLength ? -1 : length > nameLength ? 1 : 0;
    if (c == 0) {
      // A loop gets a CONTINUE right behind it. That is the place its procedure returns to and the
      // one Exit steps over, so the two bytes must stay adjacent.
      if (!Emit(static_cast<uint8_t>(mid)) || (mid == kLoop && !Emit(kContinue)))
        return Fail("Program Too Long", offset, token, length);
      return true;
    }
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return Fail("Unknown Name", offset, token, length);
}

T4Code* T4Compiler::Compile(const char* text, int32_t length) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  bool ended = false;
  for (int32_t at = 0; at < length && !ended;) {
    const uint8_t c = bytes[at];
    if (IsSeparator(c)) {
      ++at;
    } else if (c == '{') {
      ++at;
      // Coming from -1, the outer brace only raises the depth to 0 and emits nothing. A nested one
      // emits PROC and two bookkeeping literals, which hold start positions until the matching
      // brace turns them into lengths.
      if (++fDepth > 0) {
        // Emit has to run before the literal is built, so that fCodeLength already points behind
        // PROC, at the first byte of the body.
        if (fDepth > T4Code::kMaxLiterals || !Emit(kProc) || !AddLiteral(T4Value{0, fCodeLength, 0, 0, 0}))
          return Fail("Program Too Long", at - 1, "{", 1), nullptr;
        fOpen[fDepth - 1] = fLiteralCount - 1;
        if (!AddLiteral(T4Value{0, 0, 0, 0, 0})) return Fail("Program Too Long", at - 1, "{", 1), nullptr;
        fLiterals[fLiteralCount - 1].i = fLiteralCount;
      }
    } else if (c == '}') {
      ++at;
      // This brace closes the outer one; whatever text follows it is not read.
      if (fDepth <= 0) {
        ended = true;
        break;
      }
      // The RETURN is emitted before the length is taken, so it counts as part of the body and
      // PROC skips it too.
      if (!Emit(kReturn)) return Fail("Program Too Long", at - 1, "}", 1), nullptr;
      // In "{ { 1 2 add } exec }" the entries start as 1 (code position) and 2 (literal position).
      // At the inner closing brace the code holds 5 bytes and there are 4 literals, so they become
      // 4 and 2: PUSH PUSH add RETURN, and the numbers 1 and 2.
      T4Value* entries = &fLiterals[fOpen[fDepth - 1]];
      entries[0].i = fCodeLength - entries[0].i;
      entries[1].i = fLiteralCount - entries[1].i;
      --fDepth;
    } else {
      const int32_t start = at;
      while (at < length && !IsSeparator(bytes[at]) && !IsBrace(bytes[at])) ++at;
      if (!Token(text + start, at - start, start)) return nullptr;
    }
  }
  // Ends the program itself, whether the outer brace was closed or the text simply ran out at
  // depth 0.
  if (fDepth == 0 && !Emit(kReturn)) return Fail("Program Too Long", length, "", 0), nullptr;
  // Null without a call to Fail: a text that produced no code is not recorded as an error.
  if (fCodeLength == 0) return nullptr;
  auto* code = static_cast<T4Code*>(Generic::New(T4Code::Class()));
  code->code.assign(fCode, fCode + fCodeLength);
  code->literals.assign(fLiterals, fLiterals + fLiteralCount);
  return code;
}

int T4Compiler::GetError(char* buffer, int32_t size) const {
  if (buffer && size > 0) {
    std::strncpy(buffer, fErrorText, static_cast<size_t>(size - 1));
    buffer[size - 1] = 0;
  }
  return fError;
}

// ---- Code

T4Code* T4Code::New(const char* text, int32_t length) {
  // The compiler goes away with its error text, so a null answer from here carries no reason;
  // GetError has to be asked on a T4Compiler the caller runs itself.
  auto* compiler = new T4Compiler();
  T4Code* code = compiler->Compile(text, length);
  delete compiler;
  return code;
}

Generic* T4Code::Clone() const { rt_Fatal("assert: 0"); }

void T4Code::Dump(FILE* file) const {
  std::fprintf(file, "%d operators\n", static_cast<int>(code.size()));
  for (uint8_t op : code) std::fprintf(file, "%s ", op < kOpCount ? kOpNames[op] : "?");
  std::fprintf(file, "\n%d operands\n", static_cast<int>(literals.size()));
  for (const T4Value& v : literals) PrintValue(file, v);
  std::fputc('\n', file);
}

// ---- Machine

T4vm* T4vm::New(int32_t operands, int32_t executions) {
  auto* vm = static_cast<T4vm*>(Generic::New(Class()));
  // fTop is the index of the top value and also the number of values held, since slot 0 stays
  // unused. The default of 1024 slots thus holds 1023 operands.
  vm->fStack.resize(static_cast<size_t>(operands > 0 ? operands : 1024));
  vm->fFrames.resize(static_cast<size_t>(executions > 0 ? executions : 256));
  return vm;
}

Generic* T4vm::Clone() const { rt_Fatal("assert: 0"); }

int T4vm::PushReals(const double* values, int n) {
  if (n < 0 || fTop + n >= static_cast<int32_t>(fStack.size())) return kT4StackOverflow;
  for (int i = 0; i < n; ++i) fStack[++fTop] = Real(values[i]);
  return kT4Success;
}

int T4vm::PushInts(const int32_t* values, int n) {
  if (n < 0 || fTop + n >= static_cast<int32_t>(fStack.size())) return kT4StackOverflow;
  for (int i = 0; i < n; ++i) fStack[++fTop] = Int(values[i]);
  return kT4Success;
}

int T4vm::PushBools(const int32_t* values, int n) {
  if (n < 0 || fTop + n >= static_cast<int32_t>(fStack.size())) return kT4StackOverflow;
  for (int i = 0; i < n; ++i) fStack[++fTop] = Bool(values[i] != 0);
  return kT4Success;
}

// Copies n numbers with the deepest in out[0], so they come out in the order they were pushed. All
// are checked before the first is written, and on an error the stack stays as it was.
int T4vm::PopReals(double* out, int n) {
  if (n < 0 || fTop < n) return kT4StackUnderflow;
  for (int i = 0; i < n; ++i) {
    if (!IsNumber(fStack[fTop - n + 1 + i])) return kT4TypeCheck;
  }
  for (int i = 0; i < n; ++i) out[i] = NumberOf(fStack[fTop - n + 1 + i]);
  fTop -= n;
  return kT4Success;
}

int T4vm::PopInts(int32_t* out, int n) {
  if (n < 0 || fTop < n) return kT4StackUnderflow;
  for (int i = 0; i < n; ++i) {
    const T4Value& v = fStack[fTop - n + 1 + i];
    // The negated comparison also refuses a NaN, and the limit keeps the cast below defined. Reals
    // are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (!IsNumber(v) || (v.kind == T4Value::kReal && !(std::fabs(v.r) < 2147483648.0))) return kT4TypeCheck;
  }
  for (int i = 0; i < n; ++i) {
    const T4Value& v = fStack[fTop - n + 1 + i];
    out[i] = v.kind == T4Value::kInt ? v.i : static_cast<int32_t>(std::trunc(v.r));
  }
  fTop -= n;
  return kT4Success;
}

int T4vm::PopBools(int32_t* out, int n) {
  if (n < 0 || fTop < n) return kT4StackUnderflow;
  for (int i = 0; i < n; ++i) {
    if (fStack[fTop - n + 1 + i].kind != T4Value::kBool) return kT4TypeCheck;
  }
  for (int i = 0; i < n; ++i) out[i] = fStack[fTop - n + 1 + i].i;
  fTop -= n;
  return kT4Success;
}

// Empties the operand stack and answers how many values were on it.
int T4vm::Reset() {
  const int held = fTop;
  fTop = 0;
  return held;
}

int T4vm::Call(const T4Value& proc, int32_t frameKind) {
  if (fFrameCount >= static_cast<int32_t>(fFrames.size())) return kT4StackOverflow;
  // Saves where to go on after the procedure. Kind 0 is a plain call, kind 1 a pass through a
  // loop's procedure; kind 2, pushed by the loop operation alone, holds the procedure's start
  // instead of a return position.
  fFrames[fFrameCount++] = Frame{frameKind, fPc, fLp};
  ++fLevel;
  fPc = proc.code;
  fLp = proc.literal;
  return kT4Success;
}

// Leaves the innermost loop: its call frames, its loop frame and its procedure go; the run goes
// on after the loop's CONTINUE. With no loop the program ends.
int T4vm::Exit() {
  // A pass frame of kind 1 lies directly above its loop's kind 2 frame, with frames of kind 0
  // above it when exit is called from inside an if. With kinds 2, 1, 0 on the stack, i is 1, all
  // three frames go, and fLevel drops from 4 to 1.
  int32_t i = fFrameCount - 1;
  while (i >= 0 && fFrames[i].kind != 1) --i;
  if (i < 1 || fFrames[i - 1].kind != 2) {
    fStop = true;
    return kT4Success;
  }
  // The pass frame's return position is the loop's CONTINUE, so one further is the first operation
  // after the loop.
  fPc = fFrames[i].code + 1;
  fLp = fFrames[i].literal;
  fLevel -= fFrameCount - (i - 1);
  fFrameCount = i - 1;
  return kT4Success;
}

int T4vm::Execute(const T4Code* program) {
  fPc = 0;
  fLp = 0;
  // fLevel stays one above the number of frames; a RETURN at level 1 therefore ends the program.
  fLevel = 1;
  fFrameCount = 0;
  fStop = false;
  const int32_t length = static_cast<int32_t>(program->code.size());
  for (int64_t operations = 0; !fStop; ++operations) {
    // The budget is what ends a loop that never exits. Running out of code without a RETURN gives
    // the same result code.
    if (operations >= kOperationBudget || fPc < 0 || fPc >= length) return kT4RangeCheck;
    const uint8_t op = program->code[static_cast<size_t>(fPc++)];
    if (op >= kOpCount) continue;
    if (const int result = Step(program, op)) return result;
  }
  return kT4Success;
}

int T4vm::Step(const T4Code* program, uint8_t op) {
  T4Value* s = fStack.data();
  const int32_t capacity = static_cast<int32_t>(fStack.size());
  const int32_t literalCount = static_cast<int32_t>(program->literals.size());
  // The checks for numbers and ints read below fTop without a bound of their own, so need(n) has
  // to come before them. Testing before anything is popped also leaves the operands in place when
  // an operation fails.
  auto need = [&](int32_t n) { return fTop >= n; };
  auto room = [&](int32_t n) { return fTop + n < capacity; };
  auto numbers = [&](int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      if (!IsNumber(s[fTop - i])) return false;
    }
    return true;
  };
  auto ints = [&](int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      if (s[fTop - i].kind != T4Value::kInt) return false;
    }
    return true;
  };
  switch (op) {
    case kPrint:
      if (!need(1)) return kT4StackUnderflow;
      PrintValue(stdout, s[fTop--]);
      std::fputc('\n', stdout);
      return kT4Success;
    // Starts the second and later passes of a loop; the first is started by the loop operation
    // itself. The loop's own frame must be on top here, which holds once the procedure's RETURN
    // has taken off the pass frame.
    case kContinue: {
      if (fFrameCount < 1 || fFrames[fFrameCount - 1].kind != 2) return kT4RangeCheck;
      // The new loop frame returns to this operation.
      const Frame procedure = fFrames[fFrameCount - 1];
      --fPc;
      return Call(T4Value{T4Value::kProc, 0, 0, procedure.code, procedure.literal}, 1);
    }
    // Pushes the procedure without running it and jumps over its body in both lists. For "{ 1 2
    // add }" the entries are 4 and 2: fPc moves on by 4, fLp by 4 (two entries and two numbers),
    // and the value notes the body's start in each.
    case kProc: {
      if (fLp < 0 || fLp + 1 >= literalCount) return kT4RangeCheck;
      const T4Value& codeLength = program->literals[static_cast<size_t>(fLp)];
      const T4Value& bodyLiterals = program->literals[static_cast<size_t>(fLp + 1)];
      if (codeLength.kind != T4Value::kBookkeeping || bodyLiterals.kind != T4Value::kBookkeeping) return kT4RangeCheck;
      // Token also accepts names such as PROC and PUSH from the program text, so the literals need
      // not match the code, and the lengths are tested before they are used.
      if (codeLength.i < 1 || codeLength.i > static_cast<int32_t>(program->code.size()) - fPc ||
          bodyLiterals.i < 0 || bodyLiterals.i > literalCount - fLp - 2)
        return kT4RangeCheck;
      if (!room(1)) return kT4StackOverflow;
      s[++fTop] = T4Value{T4Value::kProc, bodyLiterals.i, 0, fPc, fLp + 2};
      fPc += codeLength.i;
      fLp += 2 + bodyLiterals.i;
      return kT4Success;
    }
    case kPush: {
      if (fLp < 0 || fLp >= literalCount) return kT4RangeCheck;
      const T4Value& literal = program->literals[static_cast<size_t>(fLp++)];
      if (literal.kind == T4Value::kBookkeeping) return kT4RangeCheck;
      if (!room(1)) return kT4StackOverflow;
      s[++fTop] = literal;
      return kT4Success;
    }
    case kReturn: {
      // At the outermost level there is nothing to go back to, so the run ends with the results
      // left on the stack.
      if (fLevel <= 1 || fFrameCount == 0) {
        fStop = true;
        return kT4Success;
      }
      const Frame& frame = fFrames[--fFrameCount];
      // A loop frame holds no return position, so a RETURN must not consume it.
      if (frame.kind == 2) return kT4RangeCheck;
      --fLevel;
      fPc = frame.code;
      fLp = frame.literal;
      return kT4Success;
    }
    case kStop: fStop = true; return kT4Success;
    case kAbs:
    case kNeg: {
      if (!need(1)) return kT4StackUnderflow;
      if (!numbers(1)) return kT4TypeCheck;
      T4Value& v = s[fTop];
      // Worked out in 64 bits, because negating -2147483648 does not fit in 32; the result is then
      // the real 2147483648.
      if (v.kind == T4Value::kInt) v = Whole(op == kAbs ? std::llabs(int64_t{v.i}) : -int64_t{v.i});
      else v.r = op == kAbs ? std::fabs(v.r) : -v.r;
      return kT4Success;
    }
    case kAdd:
    case kSub:
    case kMul: {
      if (!need(2)) return kT4StackUnderflow;
      if (!numbers(2)) return kT4TypeCheck;
      const T4Value a = s[fTop - 1], b = s[fTop];
      --fTop;
      // Two integers stay an integer as long as the result fits: 2000000000 plus 2000000000 gives
      // the real 4000000000. One real operand makes the result real.
      if (a.kind == T4Value::kInt && b.kind == T4Value::kInt) {
        const int64_t x = a.i, y = b.i;
        s[fTop] = Whole(op == kAdd ? x + y : op == kSub ? x - y : x * y);
      } else {
        const double x = NumberOf(a), y = NumberOf(b);
        s[fTop] = Real(op == kAdd ? x + y : op == kSub ? x - y : x * y);
      }
      return kT4Success;
    }
    case kAnd:
    case kOr:
    case kXor: {
      if (!need(2)) return kT4StackUnderflow;
      const T4Value a = s[fTop - 1], b = s[fTop];
      // Both operands must be of the same kind, booleans or integers; for integers the operation
      // works bit by bit.
      if (a.kind != b.kind || (a.kind != T4Value::kBool && a.kind != T4Value::kInt)) return kT4TypeCheck;
      --fTop;
      const int32_t r = op == kAnd ? (a.i & b.i) : op == kOr ? (a.i | b.i) : (a.i ^ b.i);
      s[fTop] = a.kind == T4Value::kBool ? Bool(r != 0) : Int(r);
      return kT4Success;
    }
    case kNot: {
      if (!need(1)) return kT4StackUnderflow;
      T4Value& v = s[fTop];
      if (v.kind == T4Value::kBool) v.i = !v.i;
      else if (v.kind == T4Value::kInt) v.i = ~v.i;
      else return kT4TypeCheck;
      return kT4Success;
    }
    case kAtan: {
      if (!need(2)) return kT4StackUnderflow;
      if (!numbers(2)) return kT4TypeCheck;
      const double num = NumberOf(s[fTop - 1]), den = NumberOf(s[fTop]);
      if (num == 0 && den == 0) return kT4UndefinedResult;
      double degrees = std::atan2(num, den) * 180 / kPi;
      // atan2 answers -180 to 180, but the result here runs from 0 up to, not including, 360: -1
      // over 0 gives -90 and so 270. A tiny negative angle can round to exactly 360 in the
      // addition, which the next line brings back to 0.
      if (degrees < 0) degrees += 360;
      if (degrees >= 360) degrees -= 360;
      s[--fTop] = Real(degrees);
      return kT4Success;
    }
    case kBitshift: {
      if (!need(2)) return kT4StackUnderflow;
      if (!ints(2)) return kT4TypeCheck;
      const uint32_t value = static_cast<uint32_t>(s[fTop - 1].i);
      const int32_t shift = s[fTop].i;
      uint32_t r = 0;
      // The shift is done unsigned, so a right shift brings in zeros: -1 shifted by -28 gives 15.
      // Distances of 32 or more are undefined in C++ and leave r at 0 instead.
      if (shift > 0 && shift < 32) r = value << shift;
      else if (shift < 0 && shift > -32) r = value >> -shift;
      else if (shift == 0) r = value;
      s[--fTop] = Int(static_cast<int32_t>(r));
      return kT4Success;
    }
    case kCeiling:
    case kFloor:
    case kRound:
    case kTruncate: {
      if (!need(1)) return kT4StackUnderflow;
      if (!numbers(1)) return kT4TypeCheck;
      T4Value& v = s[fTop];
      if (v.kind == T4Value::kReal) {
        // Halves round upward: 2.5 gives 3 and -2.5 gives -2. The result remains a real, and an
        // integer operand passes unchanged.
        v.r = op == kCeiling ? std::ceil(v.r) : op == kFloor ? std::floor(v.r) : op == kRound ? std::floor(v.r + 0.5)
                                                                                           : std::trunc(v.r);
      }
      return kT4Success;
    }
    case kCopy: {
      if (!need(1)) return kT4StackUnderflow;
      if (!ints(1)) return kT4TypeCheck;
      const int32_t n = s[fTop].i;
      if (n < 0) return kT4RangeCheck;
      // The count itself is still on the stack, hence fTop - 1. This test comes before the one for
      // room, as it bounds n and so keeps that sum from overflowing.
      if (fTop - 1 < n) return kT4StackUnderflow;
      if (fTop - 1 + n >= capacity) return kT4StackOverflow;
      --fTop;
      for (int32_t i = 0; i < n; ++i) s[fTop + 1 + i] = s[fTop - n + 1 + i];
      fTop += n;
      return kT4Success;
    }
    case kCos:
    case kSin:
    case kSqrt:
    case kLn:
    case kLog:
    case kCvr: {
      if (!need(1)) return kT4StackUnderflow;
      if (!numbers(1)) return kT4TypeCheck;
      const double x = NumberOf(s[fTop]);
      if ((op == kSqrt && x < 0) || ((op == kLn || op == kLog) && x <= 0)) return kT4UndefinedResult;
      // Angles are in degrees. The last branch is cvr, which just turns the operand into a real.
      const double r = op == kCos ? std::cos(x * kPi / 180) : op == kSin ? std::sin(x * kPi / 180)
                       : op == kSqrt ? std::sqrt(x) : op == kLn ? std::log(x) : op == kLog ? std::log10(x) : x;
      s[fTop] = Real(r);
      return kT4Success;
    }
    case kCvi: {
      if (!need(1)) return kT4StackUnderflow;
      if (!numbers(1)) return kT4TypeCheck;
      T4Value& v = s[fTop];
      if (v.kind == T4Value::kReal) {
        if (!(std::fabs(v.r) < 2147483648.0)) return kT4RangeCheck;
        v = Int(static_cast<int32_t>(std::trunc(v.r)));
      }
      return kT4Success;
    }
    case kDiv: {
      if (!need(2)) return kT4StackUnderflow;
      if (!numbers(2)) return kT4TypeCheck;
      const double den = NumberOf(s[fTop]);
      if (den == 0) return kT4UndefinedResult;
      const double num = NumberOf(s[fTop - 1]);
      // Division gives a real even for two integers, so 6 by 3 is 2.0.
      s[--fTop] = Real(num / den);
      return kT4Success;
    }
    case kIdiv:
    case kMod: {
      if (!need(2)) return kT4StackUnderflow;
      if (!ints(2)) return kT4TypeCheck;
      const int64_t num = s[fTop - 1].i, den = s[fTop].i;
      if (den == 0) return kT4UndefinedResult;
      // The quotient is cut toward zero and the remainder takes the sign of the dividend: -7 and 2
      // give -3 and -1. In 64 bits, -2147483648 by -1 does not overflow and comes out as a real.
      s[--fTop] = Whole(op == kIdiv ? num / den : num % den);
      return kT4Success;
    }
    case kDup:
      if (!need(1)) return kT4StackUnderflow;
      if (!room(1)) return kT4StackOverflow;
      s[fTop + 1] = s[fTop];
      ++fTop;
      return kT4Success;
    case kEq:
    case kNe: {
      if (!need(2)) return kT4StackUnderflow;
      const T4Value a = s[fTop - 1], b = s[fTop];
      bool equal;
      if (IsNumber(a) && IsNumber(b)) {
        const bool bothInts = a.kind == T4Value::kInt && b.kind == T4Value::kInt;
        // Two integers compare exactly. With a real among them, eq allows a difference of up to
        // 1e-6, whereas ne compares the exact values.
        equal = bothInts ? a.i == b.i : op == kEq ? std::fabs(NumberOf(a) - NumberOf(b)) <= 1e-6 : NumberOf(a) == NumberOf(b);
      } else if (a.kind == T4Value::kBool && b.kind == T4Value::kBool) {
        equal = a.i == b.i;
      } else {
        return kT4TypeCheck;
      }
      s[--fTop] = Bool(op == kEq ? equal : !equal);
      return kT4Success;
    }
    case kGe:
    case kGt:
    case kLe:
    case kLt: {
      if (!need(2)) return kT4StackUnderflow;
      if (!numbers(2)) return kT4TypeCheck;
      const double a = NumberOf(s[fTop - 1]), b = NumberOf(s[fTop]);
      s[--fTop] = Bool(op == kGe ? a >= b : op == kGt ? a > b : op == kLe ? a <= b : a < b);
      return kT4Success;
    }
    case kExch:
      if (!need(2)) return kT4StackUnderflow;
      std::swap(s[fTop], s[fTop - 1]);
      return kT4Success;
    case kExec: {
      if (!need(1)) return kT4StackUnderflow;
      if (s[fTop].kind != T4Value::kProc) return kT4TypeCheck;
      return Call(s[fTop--], 0);
    }
    case kExit: return Exit();
    case kExp: {
      if (!need(2)) return kT4StackUnderflow;
      if (!numbers(2)) return kT4TypeCheck;
      const double base = NumberOf(s[fTop - 1]), exponent = NumberOf(s[fTop]);
      if (base < 0 && exponent != std::trunc(exponent)) return kT4UndefinedResult;
      const double r = std::pow(base, exponent);
      // Catches overflow as well as 0 raised to a negative power, which pow answers with infinity.
      if (!std::isfinite(r)) return kT4UndefinedResult;
      s[--fTop] = Real(r);
      return kT4Success;
    }
    case kFalse:
    case kTrue:
      if (!room(1)) return kT4StackOverflow;
      s[++fTop] = Bool(op == kTrue);
      return kT4Success;
    case kGet: {
      if (!need(2)) return kT4StackUnderflow;
      const T4Value proc = s[fTop - 1], index = s[fTop];
      if (proc.kind != T4Value::kProc || !IsNumber(index)) return kT4TypeCheck;
      const double at = std::trunc(NumberOf(index));
      // proc.i is the number of literals in the body, so the index counts literals and not
      // operations: "{10 add 20} 1 get" gives 20. Comparing as doubles keeps a huge index or a NaN
      // from reaching the cast.
      if (!(at >= 0 && at < proc.i)) return kT4RangeCheck;
      const T4Value& literal = program->literals[static_cast<size_t>(proc.literal + static_cast<int32_t>(at))];
      if (literal.kind == T4Value::kBookkeeping) return kT4TypeCheck;
      s[--fTop] = literal;
      return kT4Success;
    }
    case kIf: {
      if (!need(2)) return kT4StackUnderflow;
      if (s[fTop - 1].kind != T4Value::kBool || s[fTop].kind != T4Value::kProc) return kT4TypeCheck;
      const T4Value proc = s[fTop];
      const bool condition = s[fTop - 1].i != 0;
      // Both operands are gone before the call, so the procedure sees only what lay beneath them.
      fTop -= 2;
      return condition ? Call(proc, 0) : kT4Success;
    }
    case kIfelse: {
      if (!need(3)) return kT4StackUnderflow;
      if (s[fTop - 2].kind != T4Value::kBool || s[fTop - 1].kind != T4Value::kProc || s[fTop].kind != T4Value::kProc)
        return kT4TypeCheck;
      const T4Value proc = s[fTop - 2].i ? s[fTop - 1] : s[fTop];
      fTop -= 3;
      return Call(proc, 0);
    }
    case kIndex: {
      if (!need(1)) return kT4StackUnderflow;
      if (!ints(1)) return kT4TypeCheck;
      const int32_t n = s[fTop].i;
      if (n < 0) return kT4RangeCheck;
      // fTop - 1 values lie below the count, and n must be less than that. With a b c and n = 1,
      // fTop is 4 and slot 2, b, is copied; n = 0 copies the top value.
      if (fTop - 1 <= n) return kT4StackUnderflow;
      if (!room(1)) return kT4StackOverflow;
      s[fTop] = s[fTop - 1 - n];
      return kT4Success;
    }
    case kLoop: {
      if (!need(1)) return kT4StackUnderflow;
      if (s[fTop].kind != T4Value::kProc) return kT4TypeCheck;
      // A loop takes two frames, its own and that of the first pass. Asking for both here keeps a
      // loop frame from being left behind without its pass.
      if (fFrameCount + 2 > static_cast<int32_t>(fFrames.size())) return kT4StackOverflow;
      const T4Value proc = s[fTop--];
      fFrames[fFrameCount++] = Frame{2, proc.code, proc.literal};
      ++fLevel;
      return Call(proc, 1);
    }
    case kPop:
      if (!need(1)) return kT4StackUnderflow;
      --fTop;
      return kT4Success;
    case kRoll: {
      if (!need(2)) return kT4StackUnderflow;
      if (!ints(2)) return kT4TypeCheck;
      const int32_t n = s[fTop - 1].i, j = s[fTop].i;
      if (n < 0) return kT4RangeCheck;
      if (fTop - 2 < n) return kT4StackUnderflow;
      fTop -= 2;
      // Must come before the remainder below, which would divide by zero.
      if (n == 0) return kT4Success;
      // Brings j into 0 to n - 1, negative values included: with n = 3, j = -1 becomes 2, and a b
      // c turns into b c a. With j = 1 the result is c a b.
      const int32_t shift = ((j % n) + n) % n;
      T4Value* first = s + fTop - n + 1;
      std::rotate(first, first + (n - shift), first + n);
      return kT4Success;
    }
    default: return kT4Success;
  }
}

}  // namespace pdfengine
