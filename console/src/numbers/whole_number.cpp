#include <cmath>

#include "console/failure.hpp"
#include "console/number_text.hpp"

namespace console {

int wholeNumber(Single x) {
  double nearest = std::round(x.toDouble());  // a half goes away from zero
  if (nearest < -32768.0 || nearest > 32767.0) throw overflow();
  return static_cast<int>(nearest);
}

}  // namespace console
