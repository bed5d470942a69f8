// The bindings of an object's members to plain function pointers: a system
// of equations, the answer of a trampoline that evaluates nothing, and a
// binding released by its object's destructor.
#include <gtest/gtest.h>

#include <cfloat>

#include "distributions/callback_binding.h"

namespace {

// An object whose members answer in its own scale, so that a test can tell
// which object a callback reached.
struct BindingToy {
  double scale = 1.0;
  int calls = 0;

  double Equation(double x) {
    ++calls;
    return scale * x;
  }
  double ConstantEquation(double x, double c) {
    ++calls;
    return scale * x + c;
  }
  double Objective(double* p) {
    ++calls;
    return scale * (p[0] + p[1]);
  }
  bool Check(double* p) {
    ++calls;
    return p[0] > scale;
  }
  void System(int n, double* x, double* f) {
    ++calls;
    for (int i = 0; i < n; ++i) f[i] = scale * x[i] - 1.0;
  }
};

// Slots of the tests below; each test binds slots no other test binds, since
// the bindings live as long as the process.
enum BindingToySlot {
  kToySystemSlot = 1,
  kToyEquationSlot,
  kToyConstantSlot,
  kToyObjectiveSlot,
  kToyCheckSlot,
  kToyReleasedA,
  kToyReleasedB,
  kToyKeptSlot
};

void ToySystem(int n, double* x, double* f, BindingToy* object) {
  SystemTrampoline<BindingToy, kToySystemSlot>(n, x, f, object, &BindingToy::System);
}

TEST(CallbackBinding, SystemWritesTheBoundObjectsEquationsAndNothingOnceReleased) {
  double x[2] = {2.0, 5.0};
  double f[2] = {7.0, 7.0};
  ToySystem(2, x, f, nullptr);  // nothing bound yet: f untouched
  EXPECT_EQ(f[0], 7.0);
  EXPECT_EQ(f[1], 7.0);

  BindingToy first{3.0};
  BindingToy second{10.0};
  ToySystem(0, nullptr, nullptr, &first);
  EXPECT_EQ(first.calls, 0);  // binding evaluates nothing
  ToySystem(2, x, f, nullptr);
  EXPECT_EQ(f[0], 5.0);
  EXPECT_EQ(f[1], 14.0);

  ToySystem(0, nullptr, nullptr, &second);  // the later binding wins
  ToySystem(2, x, f, nullptr);
  EXPECT_EQ(f[0], 19.0);
  EXPECT_EQ(f[1], 49.0);
  EXPECT_EQ(first.calls, 1);

  CallbackBinding<BindingToy, kToySystemSlot>::Release(&first);  // not the bound one
  ToySystem(1, x, f, nullptr);
  EXPECT_EQ(second.calls, 2);
  CallbackBinding<BindingToy, kToySystemSlot>::Release(&second);
  f[0] = 7.0;
  ToySystem(2, x, f, nullptr);
  EXPECT_EQ(f[0], 7.0);
  EXPECT_EQ(second.calls, 2);
}

TEST(CallbackBinding, TrampolinesAnswerTheirUnboundValueWhenTheyEvaluateNothing) {
  double p[2] = {4.0, 1.0};
  // Nothing bound.
  EXPECT_EQ((EquationTrampoline<BindingToy, kToyEquationSlot, AnswerLowest>(2.0, nullptr,
                                                                        &BindingToy::Equation)),
            -DBL_MAX);
  EXPECT_EQ((ConstantEquationTrampoline<BindingToy, kToyConstantSlot, AnswerLowest>(
                2.0, 0.0, nullptr, &BindingToy::ConstantEquation)),
            -DBL_MAX);
  EXPECT_EQ((ObjectiveTrampoline<BindingToy, kToyObjectiveSlot, AnswerZero>(p, nullptr,
                                                                     &BindingToy::Objective)),
            0.0);
  EXPECT_FALSE(
      (ObjectiveTrampoline<BindingToy, kToyCheckSlot, AnswerFalse>(p, nullptr, &BindingToy::Check)));

  // Binding answers the same value and evaluates nothing.
  BindingToy toy{2.0};
  EXPECT_EQ((EquationTrampoline<BindingToy, kToyEquationSlot, AnswerLowest>(0.0, &toy,
                                                                        &BindingToy::Equation)),
            -DBL_MAX);
  EXPECT_EQ((ConstantEquationTrampoline<BindingToy, kToyConstantSlot, AnswerLowest>(
                0.0, 0.5, &toy, &BindingToy::ConstantEquation)),
            -DBL_MAX);
  EXPECT_EQ((ObjectiveTrampoline<BindingToy, kToyObjectiveSlot, AnswerZero>(nullptr, &toy,
                                                                     &BindingToy::Objective)),
            0.0);
  EXPECT_FALSE(
      (ObjectiveTrampoline<BindingToy, kToyCheckSlot, AnswerFalse>(nullptr, &toy, &BindingToy::Check)));
  EXPECT_EQ(toy.calls, 0);

  // Bound: the object's members, the constant stored at binding.
  EXPECT_EQ((EquationTrampoline<BindingToy, kToyEquationSlot, AnswerLowest>(3.0, nullptr,
                                                                        &BindingToy::Equation)),
            6.0);
  EXPECT_EQ((ConstantEquationTrampoline<BindingToy, kToyConstantSlot, AnswerLowest>(
                3.0, 100.0, nullptr, &BindingToy::ConstantEquation)),
            6.5);
  EXPECT_EQ((ObjectiveTrampoline<BindingToy, kToyObjectiveSlot, AnswerZero>(p, nullptr,
                                                                     &BindingToy::Objective)),
            10.0);
  EXPECT_TRUE(
      (ObjectiveTrampoline<BindingToy, kToyCheckSlot, AnswerFalse>(p, nullptr, &BindingToy::Check)));
  EXPECT_EQ(toy.calls, 4);
}

TEST(CallbackBinding, ReleaseBindingsFreesTheNamedSlotsOfItsObjectOnly) {
  BindingToy gone{2.0};
  BindingToy kept{5.0};
  EquationTrampoline<BindingToy, kToyReleasedA>(0.0, &gone, &BindingToy::Equation);
  EquationTrampoline<BindingToy, kToyReleasedB>(0.0, &gone, &BindingToy::Equation);
  EquationTrampoline<BindingToy, kToyKeptSlot>(0.0, &kept, &BindingToy::Equation);

  ReleaseBindings<BindingToy, kToyReleasedA, kToyReleasedB, kToyKeptSlot>(&gone);
  EXPECT_EQ((EquationTrampoline<BindingToy, kToyReleasedA>(1.0, nullptr, &BindingToy::Equation)),
            0.0);
  EXPECT_EQ((EquationTrampoline<BindingToy, kToyReleasedB>(1.0, nullptr, &BindingToy::Equation)),
            0.0);
  EXPECT_EQ(gone.calls, 0);
  EXPECT_EQ((EquationTrampoline<BindingToy, kToyKeptSlot>(1.0, nullptr, &BindingToy::Equation)),
            5.0);
}

}  // namespace
