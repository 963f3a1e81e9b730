/*
 * Formats an int as decimal text in a stack buffer, without using the locale.
 */
#include "inttostr.h"

#include <charconv>
#include <limits>

namespace lotto {

std::string IntToStr(int n)
{
    char buffer[std::numeric_limits<int>::digits10 + 2];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

} // namespace lotto
