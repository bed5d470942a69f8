// A reference to something callable with a given signature, for the root
// finders and minimisers: a plain function, or an object with a call
// operator (a lambda that captures what its equation reads). It owns
// nothing: the object it refers to must outlive every call made through it,
// as a lambda written in the argument list of a solver call does.
//
// A plain function, or a lambda that captures nothing, is taken as a
// function pointer; an object that converts to one is therefore handed to
// the solvers' pointer versions, which call the same search through a
// reference to it.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

template <class Signature>
class FunctionRef;

template <class R, class... Args>
class FunctionRef<R(Args...)> {
 public:
  using Pointer = R (*)(Args...);

  FunctionRef() = default;
  FunctionRef(std::nullptr_t) {}
  FunctionRef(Pointer function) : call_(function != nullptr ? &CallFunction : nullptr) {
    target_.function = function;
  }
  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
             !std::is_convertible_v<F, Pointer> && std::is_invocable_r_v<R, F&, Args...>)
  FunctionRef(F&& object) : call_(&CallObject<std::remove_reference_t<F>>) {
    target_.object = const_cast<void*>(static_cast<const void*>(std::addressof(object)));
  }

  R operator()(Args... args) const { return call_(target_, std::forward<Args>(args)...); }
  explicit operator bool() const { return call_ != nullptr; }

 private:
  union Target {
    void* object;
    Pointer function;
  };

  static R CallFunction(Target target, Args... args) {
    return target.function(std::forward<Args>(args)...);
  }
  template <class F>
  static R CallObject(Target target, Args... args) {
    return (*static_cast<F*>(target.object))(std::forward<Args>(args)...);
  }

  Target target_ = {nullptr};
  R (*call_)(Target, Args...) = nullptr;
};
