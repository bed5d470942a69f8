#include "shared/calcexcept.h"

#include "platform/fpguard.h"

#include <cfenv>
#include <cstring>

// ---------------------------------------------------------------------------
// Exception classes

FloatException::~FloatException() = default;
const char* FloatException::what() const noexcept { return "floating point exception"; }

MathException::~MathException() = default;
const char* MathException::what() const noexcept { return "math exception"; }

CalcException::~CalcException() = default;
const char* CalcException::what() const noexcept { return "calculation exception"; }

// ---------------------------------------------------------------------------
// Fault texts

unsigned FloatErrorTextId(unsigned code) {
  switch (code) {
    case FPE_CODE_SQRTNEG: return 2011;
    case FPE_CODE_UNEMULATED: return 2012;
    case FPE_CODE_DENORMAL: return 2013;
    case FPE_CODE_INVALID: return 2014;
    case FPE_CODE_ZERODIVIDE: return 2015;
    case FPE_CODE_OVERFLOW: return 2016;
    case FPE_CODE_UNDERFLOW: return 2017;
    case FPE_CODE_INEXACT: return 2018;
    case FPE_CODE_EXPLICITGEN: return 2019;
    case FPE_CODE_STACKOVERFLOW: return 2020;
    case MATH_DOMAIN: return 2022;
    case MATH_SING: return 2023;
    case MATH_OVERFLOW: return 2024;
    case MATH_UNDERFLOW: return 2025;
    case MATH_TLOSS: return 2026;
    case MATH_PLOSS: return 2027;
    case FPE_CODE_STACKUNDERFLOW: return 2028;
    default: return 2021;
  }
}

void GetFloatErrorText(HINSTANCE module, unsigned code, char* text, int size) {
  if (text == nullptr) return;
  if (module != nullptr) {
    LoadStringA(module, FloatErrorTextId(code), text, size);
    return;
  }
  static const char kGeneric[] = "floating point error";
  if (size > static_cast<int>(sizeof(kGeneric)) - 1) {
    std::memcpy(text, kGeneric, sizeof(kGeneric));
  } else if (size > 0) {
    text[0] = '\0';
  }
}

// ---------------------------------------------------------------------------
// Math-error hook

int MathErrorHook(MathErrorRecord& record) {
  if (record.type == MATH_UNDERFLOW || record.type == MATH_TLOSS) {
    record.retval = 0.0;
    return 1;
  }
  throw MathException(record);
}

// ---------------------------------------------------------------------------
// Floating-point signal handler and guard

namespace {

// The process-wide guard state: the depth of live guards and the record of a
// SIGFPE sent by raise() or kill(), set by whichever library's handler is
// installed and read and cleared by FloatSignalGuard::Check() of any library.
FloatGuardState* const g_state = &ProcessFloatGuardState();

// The sub-code of a fault raised by an instruction.
int FaultSubcode(int siCode) {
  switch (siCode) {
    case FPE_FLTDIV: return FPE_CODE_ZERODIVIDE;
    case FPE_FLTOVF: return FPE_CODE_OVERFLOW;
    case FPE_FLTUND: return FPE_CODE_UNDERFLOW;
    case FPE_FLTRES: return FPE_CODE_INEXACT;
    case FPE_FLTINV: return FPE_CODE_INVALID;
    // Integer division and overflow, subscript range and anything newer have
    // no text of their own.
    default: return FPE_CODE_UNKNOWN;
  }
}

}  // namespace

void FloatSignalHandler(int /*signal*/, siginfo_t* info, void* /*context*/) {
  // The action stays installed (no SA_RESETHAND) and SIGFPE is not blocked
  // while the handler runs (SA_NODEFER), so leaving it by a throw keeps the
  // signal deliverable.
  if (info != nullptr && info->si_code > 0) {
    // Raised by the kernel for a faulting instruction of the interrupted
    // code: unwinding from here resumes at that instruction's handlers.
    throw FloatException(FaultSubcode(info->si_code));
  }
  // Sent by raise() or kill(): the sender cannot be unwound (raise is
  // noexcept), so the fault is recorded for the guard to report.
  g_state->explicitSignal = 1;
}

FloatSignalGuard::FloatSignalGuard()
    : previous_{}, installed_(false), savedRecord_(g_state->explicitSignal),
      uncaughtOnEntry_(std::uncaught_exceptions()) {
  g_state->explicitSignal = 0;
  // Only the outermost guard of the process installs the handler: inside a
  // live guard the action is already ours (calculations install no signal
  // handlers of their own), and each level still leaves the action as it
  // found it.
  if (g_state->depth == 0) {
    struct sigaction action {};
    action.sa_sigaction = &FloatSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    installed_ = sigaction(SIGFPE, &action, &previous_) == 0;
  }
  ++g_state->depth;
}

FloatSignalGuard::~FloatSignalGuard() {
  --g_state->depth;
  if (installed_) sigaction(SIGFPE, &previous_, nullptr);
  const bool failed = std::uncaught_exceptions() > uncaughtOnEntry_;
  g_state->explicitSignal =
      (savedRecord_ != 0 || (!failed && g_state->explicitSignal != 0)) ? 1 : 0;
}

void FloatSignalGuard::Check() {
  if (g_state->explicitSignal != 0) {
    g_state->explicitSignal = 0;
    throw FloatException(FPE_CODE_EXPLICITGEN);
  }
}

void ResetFloatingPoint() {
  std::fesetenv(FE_DFL_ENV);
  std::feclearexcept(FE_ALL_EXCEPT);
}
