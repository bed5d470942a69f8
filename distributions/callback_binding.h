// Bindings of an object's equation or objective to the plain function
// pointers the root finders and minimisers take. A family binds its object
// (and the working vector or constant the equation reads) by calling its
// trampoline with the object; the callback then calls the trampoline without
// one, which evaluates the bound object. Each (family, slot) pair has
// statics of its own, so the gamma and Erlang bindings never meet. A
// trampoline that evaluates nothing (one that binds, or one called with
// nothing bound) answers its Unbound value where it answers at all.
#pragma once

#include <cfloat>
#include <type_traits>

// What a trampoline that evaluates nothing answers (its Unbound): zero, the
// lowest double, or false.
struct AnswerZero {
  static constexpr double value = 0.0;
};
struct AnswerLowest {
  static constexpr double value = -DBL_MAX;
};
struct AnswerFalse {
  static constexpr bool value = false;
};

template <class Family, int Slot>
struct CallbackBinding {
  static inline Family* target = nullptr;
  static inline double* vector = nullptr;
  static inline double constant = 0.0;

  // A binding must not outlive its object: the destructor calls this.
  static void Release(const Family* object) {
    if (target == object) target = nullptr;
  }
};

// Releases every slot named of a family's object: its destructor calls it.
template <class Family, int... Slots>
void ReleaseBindings(const Family* object) {
  (CallbackBinding<Family, Slots>::Release(object), ...);
}

// An equation of a working vector v whose argument x is written into
// v[Written]: with an object and a vector, stores both and answers 0;
// otherwise the stored object's equation at x, or 0 with nothing stored.
template <class Family, int Slot, int Written>
double VectorEquationTrampoline(double x, double* v, Family* object,
                                double (Family::*equation)(double*)) {
  using Binding = CallbackBinding<Family, Slot>;
  if (object != nullptr && v != nullptr) {
    Binding::target = object;
    Binding::vector = v;
    return 0.0;
  }
  if (Binding::target == nullptr) return 0.0;
  Binding::vector[Written] = x;
  return (Binding::target->*equation)(Binding::vector);
}

// An equation of x and a constant c: with an object, stores it and c and
// answers Unbound; otherwise the stored object's equation at (x, stored c),
// or Unbound with nothing stored.
template <class Family, int Slot, class Unbound = AnswerZero>
double ConstantEquationTrampoline(double x, double c, Family* object,
                                  double (Family::*equation)(double, double)) {
  using Binding = CallbackBinding<Family, Slot>;
  if (object != nullptr) {
    Binding::target = object;
    Binding::constant = c;
    return Unbound::value;
  }
  if (Binding::target == nullptr) return Unbound::value;
  return (Binding::target->*equation)(x, Binding::constant);
}

// An objective of a parameter vector p: with an object, stores it and
// answers Unbound; otherwise the stored object's objective at p, or Unbound
// with nothing stored. The objective answers the type of Unbound's value (a
// double by default, a bool for a check such as a status report).
template <class Family, int Slot, class Unbound = AnswerLowest,
          class Answer = std::remove_cv_t<decltype(Unbound::value)>>
Answer ObjectiveTrampoline(double* p, Family* object, Answer (Family::*objective)(double*)) {
  using Binding = CallbackBinding<Family, Slot>;
  if (object != nullptr) {
    Binding::target = object;
    return Unbound::value;
  }
  if (Binding::target == nullptr) return Unbound::value;
  return (Binding::target->*objective)(p);
}

// A gradient g of a parameter vector p: with an object, stores it;
// otherwise the stored object's gradient at p (g untouched with nothing
// stored).
template <class Family, int Slot>
void GradientTrampoline(double* p, double* g, Family* object,
                        void (Family::*gradient)(double*, double*)) {
  using Binding = CallbackBinding<Family, Slot>;
  if (object != nullptr) {
    Binding::target = object;
    return;
  }
  if (Binding::target != nullptr) (Binding::target->*gradient)(p, g);
}

// A system of n equations f(x) in n unknowns x: with an object, stores it;
// otherwise the stored object's system at x written into f (f untouched
// with nothing stored).
template <class Family, int Slot>
void SystemTrampoline(int n, double* x, double* f, Family* object,
                      void (Family::*system)(int, double*, double*)) {
  using Binding = CallbackBinding<Family, Slot>;
  if (object != nullptr) {
    Binding::target = object;
    return;
  }
  if (Binding::target != nullptr) (Binding::target->*system)(n, x, f);
}

// An equation of x alone: with an object, stores it and answers Unbound;
// otherwise the stored object's equation at x, or Unbound with nothing
// stored.
template <class Family, int Slot, class Unbound = AnswerZero>
double EquationTrampoline(double x, Family* object, double (Family::*equation)(double)) {
  using Binding = CallbackBinding<Family, Slot>;
  if (object != nullptr) {
    Binding::target = object;
    return Unbound::value;
  }
  if (Binding::target == nullptr) return Unbound::value;
  return (Binding::target->*equation)(x);
}
