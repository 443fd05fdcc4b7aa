// The PostScript calculator of type 4 functions: a compiler from program text to byte code with a
// literal table, and the machine that runs the code on an operand stack and an execution stack.
// Procedures are laid out in line: PROC, the body's code, RETURN; in the literal table a procedure
// owns two entries in front of its body's literals (the body's code length and literal count).
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

// A value of the calculator.
struct T4Value {
  enum Kind : int32_t { kBookkeeping = 0, kBool = 1, kInt = 2, kReal = 3, kProc = 4 };
  int32_t kind = kBookkeeping;
  int32_t i = 0;    // integer, boolean, or the bookkeeping entry's number
  double r = 0;     // real
  int32_t code = 0;     // procedure: its body's first code byte
  int32_t literal = 0;  // procedure: its body's first literal
};

// The machine's result codes.
enum T4Result : int {
  kT4Success = 0,
  kT4StackUnderflow = 1,
  kT4StackOverflow = 2,
  kT4TypeCheck = 3,
  kT4RangeCheck = 4,
  kT4UndefinedResult = 5,
};

class T4Code : public Generic {
  GCO_CLASS(T4Code)

 public:
  static constexpr int32_t kMaxCode = 1024;
  static constexpr int32_t kMaxLiterals = 1024;

  // The compiled program, or null when the text has an error or holds no program.
  static T4Code* New(const char* text, int32_t length);
  Generic* Clone() const override;  // fatal: a program is never copied

  // "%d operators", the operation names, "%d operands", the literals.
  void Dump(FILE* file) const;

  std::vector<uint8_t> code;
  std::vector<T4Value> literals;
};

class T4Compiler {
 public:
  // The program, or null; the error code and text say why.
  T4Code* Compile(const char* text, int32_t length);
  int GetError(char* buffer, int32_t size) const;

 private:
  bool Fail(const char* why, int32_t offset, const char* token, int32_t tokenLength);
  bool Emit(uint8_t op);
  bool AddLiteral(const T4Value& value);
  bool Token(const char* token, int32_t length, int32_t offset);

  uint8_t fCode[T4Code::kMaxCode];
  int32_t fCodeLength = 0;
  T4Value fLiterals[T4Code::kMaxLiterals];
  int32_t fLiteralCount = 0;
  int32_t fOpen[T4Code::kMaxLiterals];  // the first bookkeeping entry of each open procedure
  int32_t fDepth = -1;
  int fError = 0;
  char fErrorText[256] = {};
};

class T4vm : public Generic {
  GCO_CLASS(T4vm)

 public:
  // The operations one evaluation may perform: a program that loops for ever stops here.
  static constexpr int64_t kOperationBudget = 1000000;

  // Stacks of the given entries (0: 1,024 operands, of which the first is never used, and 256
  // execution entries).
  static T4vm* New(int32_t operands, int32_t executions);
  Generic* Clone() const override;  // fatal

  int PushReals(const double* values, int n);   // 0, or 2 when they do not fit
  int PushInts(const int32_t* values, int n);
  int PushBools(const int32_t* values, int n);
  // 0; 1 when fewer than n values stand; 3 for a value of the wrong kind. out[0] is the deepest.
  int PopReals(double* out, int n);
  int PopInts(int32_t* out, int n);
  int PopBools(int32_t* out, int n);
  int Execute(const T4Code* code);
  int Reset();  // empties the operand stack, answering how many values it held

 private:
  struct Frame {
    int32_t kind;  // 0 call, 1 loop, 2 the loop's procedure
    int32_t code;
    int32_t literal;
  };
  int Step(const T4Code* program, uint8_t op);
  int Call(const T4Value& proc, int32_t frameKind);
  int Exit();

  std::vector<T4Value> fStack;  // fStack[0] is never used
  int32_t fTop = 0;             // the index of the top value; 0 when empty
  std::vector<Frame> fFrames;
  int32_t fFrameCount = 0;
  int32_t fLevel = 1;
  int32_t fPc = 0;
  int32_t fLp = 0;
  bool fStop = false;
};

}  // namespace pdfengine
