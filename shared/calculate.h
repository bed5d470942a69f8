// The catching protocol of a calculating entry.
#pragma once

#include <new>

#include "errorlog/brclog.h"
#include "shared/calcexcept.h"
#include "shared/package.h"

enum class CalcOutcome {
  Ok,
  FloatFault,  // a FloatException was caught
  MathFault,   // a MathException was caught
  NoMemory,    // std::bad_alloc was caught
};

// Runs `work` inside a FloatSignalGuard and, when it returns, asks the guard
// for a SIGFPE sent by raise() or kill() meanwhile (a FloatFault with the
// "explicit" code). A FloatException or MathException
// writes the fault's text (from `module`'s table) to the error log, resets the
// floating-point unit and clears its status word; std::bad_alloc logs
// "out of memory". Every other exception (CalcException among them) passes
// through to the caller after the guard has restored the signal action.
template <class Work>
CalcOutcome RunCalculation(HINSTANCE module, Work&& work) {
  unsigned code = 0;
  CalcOutcome outcome = CalcOutcome::Ok;
  try {
    FloatSignalGuard guard;
    work();
    guard.Check();
    return CalcOutcome::Ok;
  } catch (const FloatException& e) {
    code = static_cast<unsigned>(e.Code());
    outcome = CalcOutcome::FloatFault;
  } catch (const MathException& e) {
    code = static_cast<unsigned>(e.Code());
    outcome = CalcOutcome::MathFault;
  } catch (const std::bad_alloc&) {
    ErrorLog("out of memory");
    ResetFloatingPoint();
    return CalcOutcome::NoMemory;
  }
  // The text buffer lives on the stack: a fault met while memory is short
  // must still be logged without an allocation that could throw.
  char text[256];
  GetFloatErrorText(module, code, text, sizeof text);
  ErrorLog(text);
  ResetFloatingPoint();
  return outcome;
}
