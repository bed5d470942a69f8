// Calculation exceptions, floating-point fault texts, the floating-point
// signal guard and the math-error hook.
#pragma once

#include <csignal>
#include <exception>

#include <signal.h>

#include "platform/api.h"
#include "platform/strings.h"

// Floating-point fault sub-codes and math error types.
enum FloatFaultCode : unsigned {
  FPE_CODE_INVALID = 0x81,
  FPE_CODE_DENORMAL = 0x82,
  FPE_CODE_ZERODIVIDE = 0x83,
  FPE_CODE_OVERFLOW = 0x84,
  FPE_CODE_UNDERFLOW = 0x85,
  FPE_CODE_INEXACT = 0x86,
  FPE_CODE_UNEMULATED = 0x87,
  FPE_CODE_SQRTNEG = 0x88,
  FPE_CODE_UNKNOWN = 0x89,  // any code without a text of its own maps to 2021
  FPE_CODE_STACKOVERFLOW = 0x8A,
  FPE_CODE_STACKUNDERFLOW = 0x8B,
  FPE_CODE_EXPLICITGEN = 0x8C,
};
enum MathErrorType : int {
  MATH_DOMAIN = 1,
  MATH_SING = 2,
  MATH_OVERFLOW = 3,
  MATH_UNDERFLOW = 4,
  MATH_TLOSS = 5,
  MATH_PLOSS = 6,
};

// The error record handed to the math-error hook.
struct MathErrorRecord {
  int type;          // MathErrorType
  const char* name;  // the failing function's name
  double arg1;
  double arg2;
  double retval;
};

class ORV_EXPORT FloatException : public std::exception {
 public:
  explicit FloatException(int subcode) : code_(subcode) {}
  FloatException(const FloatException& other) : std::exception(other), code_(other.code_) {}
  ~FloatException() override;
  const char* what() const noexcept override;  // a fixed text; read Code()
  int Code() const { return code_; }

 private:
  int code_;
};

class ORV_EXPORT MathException : public std::exception {
 public:
  explicit MathException(const MathErrorRecord& record) : record_(record) {}
  MathException(const MathException& other) : std::exception(other), record_(other.record_) {}
  ~MathException() override;
  const char* what() const noexcept override;  // a fixed text; read Code()
  int Code() const { return record_.type; }
  const MathErrorRecord& Record() const { return record_; }

 private:
  MathErrorRecord record_;
};

class ORV_EXPORT CalcException : public std::exception {
 public:
  explicit CalcException(int id) : id_(id) {}
  CalcException(const CalcException& other) : std::exception(other), id_(other.id_) {}
  ~CalcException() override;
  const char* what() const noexcept override;  // a fixed text; read Code()
  int Code() const { return id_; }

 private:
  int id_;
};

// String ids of the fault texts (2011-2028).
constexpr unsigned kFirstFloatErrorTextId = 2011;
constexpr unsigned kLastFloatErrorTextId = 2028;
// Maps a sub-code or math error type to its string id (2021 for any other code).
unsigned FloatErrorTextId(unsigned code);

// Writes the text of a sub-code or math error type into `text` (capacity
// `size`). A null text does nothing. With a module handle the text is loaded
// from that module's string table; without one, "floating point error" is
// written when size is above 20 and the empty text otherwise.
void GetFloatErrorText(HINSTANCE module, unsigned code, char* text, int size);

// The math-error hook: underflow and total loss of significance set the
// record's return value to 0 and answer 1 (handled); every other type throws
// MathException(record).
int MathErrorHook(MathErrorRecord& record);

// The floating-point signal handler (installed for SIGFPE with SA_SIGINFO by
// FloatSignalGuard). A fault raised by an instruction (si_code > 0) is thrown
// as FloatException with its sub-code; a signal sent by raise() or kill() is
// recorded for FloatSignalGuard::Check().
void FloatSignalHandler(int signal, siginfo_t* info, void* context);

// Installs the floating-point signal handler for SIGFPE while it lives and
// restores the previously installed action when it ends. Guards nest, across
// libraries too: the outermost guard of the process installs the handler and
// a nested guard finds it in place and leaves the action alone (so each
// level leaves the action as it found it, without a system call per
// distribution-function evaluation).
// Floating-point traps stay masked. A SIGFPE raised by an instruction inside
// the guarded code is thrown from the handler as FloatException with the
// fault's sub-code (an integer division fault gives an unknown code, text
// 2021). A SIGFPE sent by raise() or kill() cannot be thrown through the
// sender: the handler records it and Check() throws
// FloatException(FPE_CODE_EXPLICITGEN). A guarded entry calls Check() before
// it reports success (RunCalculation does). A record that a guard leaves
// unchecked on a normal exit passes to the enclosing guard; one left when the guard ends by an exception is dropped (that
// calculation has failed already).
//
// Signal handlers are process-wide: code that faults while a guard lives
// must be compiled with -fnon-call-exceptions (the calculating libraries,
// shared/ and the tests are), so that the throw from the handler unwinds
// through the faulting instruction.
class FloatSignalGuard {
 public:
  FloatSignalGuard();
  ~FloatSignalGuard();
  FloatSignalGuard(const FloatSignalGuard&) = delete;
  FloatSignalGuard& operator=(const FloatSignalGuard&) = delete;
  // Throws FloatException(FPE_CODE_EXPLICITGEN) when a signal was recorded
  // since this guard was installed; clears the record.
  void Check();

 private:
  struct sigaction previous_;
  bool installed_;
  int savedRecord_;     // the enclosing guard's unchecked record
  int uncaughtOnEntry_;  // std::uncaught_exceptions() when installed
};

// Re-initialises the floating-point environment and clears its status flags.
void ResetFloatingPoint();
