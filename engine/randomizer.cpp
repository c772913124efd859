/*
 * Draws new control positions from a Mersenne Twister: each varied slider or up-down gets a
 * uniform draw in a window around its old position, then the chosen switch flips run through
 * setControl and the drawn gain is put back.
 */
#include "randomizer.h"

#include "control_couplings.h"

#include <algorithm>

namespace quor {

namespace {

// An integer in [low, high], each with equal chance: draws outside the
// largest multiple of the span are thrown away, so no value is favoured.
int uniformBetween(std::mt19937 &generator, int low, int high)
{
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    const std::uint64_t draws = std::uint64_t{1} << 32;
    // For a span of 3, 2^32 % 3 is 1, so limit is 2^32 − 1 and only the single draw 4294967295 is
    // thrown away.
    const std::uint64_t limit = draws - draws % span;
    std::uint64_t draw;
    do
        draw = generator();
    while (draw >= limit);
    return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
}

} // namespace

ControlPositions randomize(const ControlPositions &from, int amountPercent, std::mt19937 &generator)
{
    const int amount = std::clamp(amountPercent, 0, 100);
    ControlPositions result = from;
    bool flips[kControlCount] = {};
    for (const ControlSpec &control : kControls) {
        if (!control.varied)
            continue;
        if (control.kind == ControlKind::toggle) {
            flips[static_cast<std::size_t>(control.id)] = uniformBetween(generator, 0, 199) < amount;
            continue;
        }
        const auto [min, max] = control.range;
        // Long long keeps the product from overflowing; phase at 50 % reaches 360 × 50 / 100 =
        // 180.
        const int reach = static_cast<int>(static_cast<long long>(max - min) * amount / 100);
        const int here = clampToRange(from[control.id], control.range);
        result[control.id] = uniformBetween(generator, std::max(min, here - reach), std::min(max, here + reach));
    }

    // Kept because an osc2On flip rewrites the gain.
    const int gain = result.gain;
    for (const ControlSpec &control : kControls)
        if (flips[static_cast<std::size_t>(control.id)])
            setControl(result, control.id, from[control.id] ? 0 : 1);
    result.gain = gain;
    return result;
}

} // namespace quor
