// The floating-point signal guard and the catching protocol of a calculating
// entry.
#include <gtest/gtest.h>
#include <signal.h>

#include <cfenv>
#include <cfloat>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "calc_support.h"
#include "shared/calcexcept.h"
#include "shared/calculate.h"
#include "shared/checkedmath.h"

namespace {

struct sigaction CurrentAction() {
  struct sigaction action {};
  sigaction(SIGFPE, nullptr, &action);
  return action;
}

// The installed handler, whichever member of the union holds it.
void* HandlerOf(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) ? reinterpret_cast<void*>(action.sa_sigaction)
                                        : reinterpret_cast<void*>(action.sa_handler);
}

void* const kGuardHandler = reinterpret_cast<void*>(&FloatSignalHandler);

void SentinelA(int) {}
void SentinelB(int) {}
void SentinelC(int) {}

// Installs `handler` for SIGFPE until the end of the scope.
class ScopedAction {
 public:
  explicit ScopedAction(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
  }
  ~ScopedAction() { sigaction(SIGFPE, &previous_, nullptr); }

 private:
  struct sigaction previous_ {};
};

// An integer division by zero in an instruction the sanitizers do not check.
__attribute__((noinline)) int DivideByZero(int numerator) {
  volatile int zero = 0;
#if defined(__x86_64__) || defined(__i386__)
  int quotient = numerator;
  const int divisor = zero;
  asm volatile("cltd\n\tidivl %1" : "+a"(quotient) : "r"(divisor) : "edx", "cc");
  return quotient;
#else
  return numerator / zero;
#endif
}

#ifndef ORVANTA_SANITIZE
// The same fault from compiled code (the sanitizers report it first).
volatile int g_zero = 0;
volatile int g_quotient = 0;
#endif

volatile int g_asmZero = 0;
volatile int g_asmSink = 0;

std::size_t LogSize() { return LogMessages().size(); }

// The messages logged since `before` lines.
std::vector<std::string> LoggedSince(std::size_t before) {
  std::vector<std::string> all = LogMessages();
  return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

TEST(FloatSignalGuard, NestedGuardsThreeDeep) {
  ScopedAction outside(&SentinelA);
  {
    FloatSignalGuard first;
    const struct sigaction installed = CurrentAction();
    EXPECT_EQ(HandlerOf(installed), kGuardHandler);
    EXPECT_NE(installed.sa_flags & SA_SIGINFO, 0);
    {
      FloatSignalGuard second;
      {
        FloatSignalGuard third;
        EXPECT_EQ(HandlerOf(CurrentAction()), kGuardHandler);
      }
      EXPECT_EQ(HandlerOf(CurrentAction()), kGuardHandler);
    }
    EXPECT_EQ(HandlerOf(CurrentAction()), kGuardHandler);
  }
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA));
}

TEST(FloatSignalGuard, EachLevelRestoresWhatItFound) {
  // Foreign actions installed between the guards: a nested guard finds a
  // guard alive and leaves the action alone, the outermost one restores
  // what it found, so each level ends with the action it started with.
  ScopedAction outside(&SentinelA);
  auto first = std::make_unique<FloatSignalGuard>();
  struct sigaction b {};
  b.sa_handler = &SentinelB;
  sigemptyset(&b.sa_mask);
  struct sigaction saved1 {};
  sigaction(SIGFPE, &b, &saved1);
  auto second = std::make_unique<FloatSignalGuard>();
  struct sigaction c = b;
  c.sa_handler = &SentinelC;
  struct sigaction saved2 {};
  sigaction(SIGFPE, &c, &saved2);
  auto third = std::make_unique<FloatSignalGuard>();
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelC));

  third.reset();
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelC));
  second.reset();
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelC));
  first.reset();
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA));
  EXPECT_EQ(HandlerOf(saved1), kGuardHandler);
  EXPECT_EQ(HandlerOf(saved2), reinterpret_cast<void*>(&SentinelB));
}

TEST(FloatSignalGuard, RestoresWhenLeftByAnException) {
  ScopedAction outside(&SentinelA);
  EXPECT_THROW(
      {
        FloatSignalGuard guard;
        throw CalcException(241);
      },
      CalcException);
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA));
}

TEST(FloatSignalGuard, IntegerDivisionFaultIsThrown) {
  ScopedAction outside(&SentinelA);
  try {
    FloatSignalGuard guard;
    DivideByZero(7);
    ADD_FAILURE() << "no fault";
  } catch (const FloatException& e) {
    EXPECT_EQ(e.Code(), FPE_CODE_UNKNOWN);
  }
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA));
  // The signal is not left blocked: a second fault is caught the same way.
  sigset_t blocked;
  sigprocmask(SIG_BLOCK, nullptr, &blocked);
  EXPECT_FALSE(sigismember(&blocked, SIGFPE));
  EXPECT_THROW(
      {
        FloatSignalGuard guard;
        DivideByZero(9);
      },
      FloatException);
}

TEST(FloatSignalGuard, RaisedSignalIsReportedByCheck) {
  FloatSignalGuard guard;
  EXPECT_NO_THROW(guard.Check());
  raise(SIGFPE);
  try {
    guard.Check();
    ADD_FAILURE() << "Check did not report the signal";
  } catch (const FloatException& e) {
    EXPECT_EQ(e.Code(), FPE_CODE_EXPLICITGEN);
  }
  EXPECT_NO_THROW(guard.Check());  // the record was cleared
}

TEST(FloatSignalGuard, UncheckedRecordPassesOutwardOnlyOnNormalExit) {
  {  // Inner guard ends normally without Check: the outer one reports it.
    FloatSignalGuard outer;
    {
      FloatSignalGuard inner;
      raise(SIGFPE);
    }
    EXPECT_THROW(outer.Check(), FloatException);
  }
  {  // Inner guard checked it: nothing left for the outer one.
    FloatSignalGuard outer;
    {
      FloatSignalGuard inner;
      raise(SIGFPE);
      EXPECT_THROW(inner.Check(), FloatException);
    }
    EXPECT_NO_THROW(outer.Check());
  }
  {  // Inner calculation failed by an exception: its record goes with it.
    FloatSignalGuard outer;
    try {
      FloatSignalGuard inner;
      raise(SIGFPE);
      throw CalcException(232);
    } catch (const CalcException&) {
    }
    EXPECT_NO_THROW(outer.Check());
  }
  {  // A record of the outer guard survives a clean inner guard.
    FloatSignalGuard outer;
    raise(SIGFPE);
    {
      FloatSignalGuard inner;
      EXPECT_NO_THROW(inner.Check());
    }
    EXPECT_THROW(outer.Check(), FloatException);
  }
}

TEST(RunCalculation, IntegerDivisionAndRaiseFailWithTheirTexts) {
  struct Case {
    const char* name;
    void (*work)();
    const char* text;
  };
  const Case cases[] = {
      {"division", [] { DivideByZero(1); }, "unknown floating point error"},
      {"raise", [] { raise(SIGFPE); }, "explicit call to floating point error"},
#ifndef ORVANTA_SANITIZE
      {"compiled division", [] { g_quotient = 10 / g_zero; }, "unknown floating point error"},
#endif
  };
  ScopedAction outside(&SentinelA);
  for (const Case& c : cases) {
    const std::size_t before = LogSize();
    EXPECT_EQ(RunCalculation(FaultTextModule(), c.work), CalcOutcome::FloatFault) << c.name;
    EXPECT_EQ(LoggedSince(before), std::vector<std::string>{c.text}) << c.name;
    EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA)) << c.name;
  }
}

// The faulting instruction sits in the same function as a local object, so
// the fault must unwind through that function's own cleanup.
__attribute__((always_inline)) inline void DivideByZeroInline(int numerator) {
  int quotient = numerator;
  const int divisor = g_asmZero;
#if defined(__x86_64__) || defined(__i386__)
  asm volatile("cltd\n\tidivl %1" : "+a"(quotient) : "r"(divisor) : "edx", "cc");
#else
  quotient /= divisor;
#endif
  g_asmSink = quotient;
}

TEST(RunCalculation, FaultRunsTheDestructorsOfLocals) {
  struct Counter {
    int* count;
    ~Counter() { ++*count; }
  };
  int destroyed = 0;
  const CalcOutcome outcome = RunCalculation(FaultTextModule(), [&] {
    Counter local{&destroyed};
    DivideByZeroInline(5);
    Counter never{&destroyed};
  });
  EXPECT_EQ(outcome, CalcOutcome::FloatFault);
  EXPECT_EQ(destroyed, 1);
}

TEST(RunCalculation, MathErrorsAndUnderflow) {
  std::size_t before = LogSize();
  volatile double x = -1.0;
  double result = 1.0;
  EXPECT_EQ(RunCalculation(FaultTextModule(), [&] { result = mx::log(x); }),
            CalcOutcome::MathFault);
  EXPECT_EQ(result, 1.0);  // the assignment never happened
  EXPECT_EQ(LoggedSince(before), std::vector<std::string>{"function domain error"});

  // An underflow is no failure: 0, no exception, no log line.
  before = LogSize();
  x = -800.0;
  EXPECT_EQ(RunCalculation(FaultTextModule(), [&] { result = mx::exp(x); }), CalcOutcome::Ok);
  EXPECT_EQ(result, 0.0);
  EXPECT_EQ(LogSize(), before);
}

TEST(RunCalculation, FaultLeavesTheStatusFlagsClear) {
  volatile double zero = 0.0;
  volatile double sink = 0.0;
  const CalcOutcome outcome = RunCalculation(FaultTextModule(), [&] {
    sink = 1.0 / zero;   // raises the (masked) division flag
    sink = DBL_MAX * 4;  // and overflow, inexact
    ASSERT_NE(std::fetestexcept(FE_ALL_EXCEPT), 0);
    sink = mx::log(zero);
  });
  EXPECT_EQ(outcome, CalcOutcome::MathFault);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
  EXPECT_EQ(fegetexcept(), 0);  // every trap masked
}

// With a trap unmasked, a floating-point instruction faults and its sub-code
// names the fault. The deliverables never unmask traps; this shows the
// handler's mapping and that the fault resets the unit.
__attribute__((noinline)) double Divide(double a, double b) { return a / b; }
__attribute__((noinline)) double Multiply(double a, double b) { return a * b; }

TEST(RunCalculation, TrappedFloatingPointFaults) {
  struct Case {
    int trap;
    double a, b;
    double (*op)(double, double);
    const char* text;
  };
  const Case cases[] = {
      {FE_DIVBYZERO, 1.0, 0.0, &Divide, "floating point divide by zero"},
      {FE_INVALID, 0.0, 0.0, &Divide, "invalid floating point operation"},
      {FE_OVERFLOW, DBL_MAX, 2.0, &Multiply, "numeric overflow"},
      {FE_UNDERFLOW, DBL_MIN, 3.0, &Divide, "numeric underflow"},
      {FE_INEXACT, 1.0, 3.0, &Divide, "loss of precision"},
  };
  for (const Case& c : cases) {
    const std::size_t before = LogSize();
    volatile double sink = 0.0;
    const CalcOutcome outcome = RunCalculation(FaultTextModule(), [&] {
      feenableexcept(c.trap);
      sink = c.op(c.a, c.b);
    });
    fedisableexcept(FE_ALL_EXCEPT);  // in case no fault came
    EXPECT_EQ(outcome, CalcOutcome::FloatFault) << c.text;
    EXPECT_EQ(LoggedSince(before), std::vector<std::string>{c.text});
    EXPECT_EQ(fegetexcept(), 0) << c.text;
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << c.text;
  }
}

TEST(RunCalculation, OtherExceptionsPassThroughAndMemoryFailureIsCaught) {
  ScopedAction outside(&SentinelA);
  try {
    RunCalculation(FaultTextModule(), [] { throw CalcException(255); });
    ADD_FAILURE() << "CalcException did not pass";
  } catch (const CalcException& e) {
    EXPECT_EQ(e.Code(), 255);
  }
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA));

  const std::size_t before = LogSize();
  EXPECT_EQ(RunCalculation(FaultTextModule(), [] { throw std::bad_alloc(); }),
            CalcOutcome::NoMemory);
  EXPECT_EQ(LoggedSince(before), std::vector<std::string>{"out of memory"});
  EXPECT_EQ(HandlerOf(CurrentAction()), reinterpret_cast<void*>(&SentinelA));
}

TEST(RunCalculation, SuccessLogsNothing) {
  const std::size_t before = LogSize();
  int ran = 0;
  EXPECT_EQ(RunCalculation(FaultTextModule(), [&] { ran = 1; }), CalcOutcome::Ok);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(LogSize(), before);
}

}  // namespace
