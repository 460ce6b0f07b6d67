// What a step that can fail gives back: the value it made, or the reason it failed in
// words for the user.
#pragma once

#include <string>
#include <utility>
#include <variant>

// The reason a step failed.
struct Failure {
  std::string reason;
};

// The value of a step that makes nothing but succeeds.
struct Done {};

template <typename T = Done>
class [[nodiscard]] Result {
 public:
  Result(T value) : held(std::move(value)) {}
  Result(Failure failure) : held(std::move(failure)) {}

  bool ok() const { return held.index() == 0; }
  explicit operator bool() const { return ok(); }
  // The value; only of a result that is ok.
  T& value() { return *std::get_if<T>(&held); }
  const T& value() const { return *std::get_if<T>(&held); }
  // The reason; only of a result that is not ok.
  const std::string& error() const { return std::get_if<Failure>(&held)->reason; }
  Failure failure() const { return *std::get_if<Failure>(&held); }

 private:
  std::variant<T, Failure> held;
};
