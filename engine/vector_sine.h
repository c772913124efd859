#pragma once

#include <span>

namespace quor {

// sines[i] = sin(arguments[i]) for every i, several at a time: the C library's
// vector routines where the processor has them, std::sin elsewhere. Each is
// within a few ulps of the true sine, as std::sin's is, but not always the
// same double, so callers decide near a rounding boundary with an exact
// formula of their own. The spans have the same size.
void sinesOf(std::span<const double> arguments, std::span<double> sines);

} // namespace quor
