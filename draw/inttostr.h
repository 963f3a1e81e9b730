#pragma once

#include <string>

namespace lotto {

// The decimal text of n: no leading zeros, no spaces, a leading '-' for negatives.
std::string IntToStr(int n);

} // namespace lotto
