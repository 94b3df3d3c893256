#pragma once
// Test helpers for the number code.
#include <functional>

#include "console/failure.hpp"
#include "console/single.hpp"

namespace testing_support {

inline console::Single s(double v) {
  return console::Single::fromDouble(v);
}

// The number of the Failure that `action` throws, or 0 when it throws none.
inline int failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const console::Failure& failure) {
    return failure.number();
  }
  return 0;
}

}  // namespace testing_support
