#include "resampler.h"

#include <soxr.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace quor {

std::vector<float> resample(std::span<const float> input, int fromRate, int toRate)
{
    if (fromRate <= 0 || toRate <= 0)
        throw std::runtime_error("sample rates must be positive");
    if (fromRate == toRate || input.empty())
        return {input.begin(), input.end()};

    const auto frames = static_cast<std::size_t>(
        std::llround(static_cast<double>(input.size()) * toRate / fromRate));
    std::vector<float> output(frames);
    const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    const soxr_quality_spec_t quality = soxr_quality_spec(SOXR_VHQ, 0);
    // One thread: the batch already renders a kick per core.
    const soxr_runtime_spec_t runtime = soxr_runtime_spec(1);
    std::size_t done = 0;
    if (const soxr_error_t error = soxr_oneshot(fromRate, toRate, 1, input.data(), input.size(), nullptr,
                                                output.data(), frames, &done, &io, &quality, &runtime))
        throw std::runtime_error(std::string("resampling failed: ") + error);
    // The converter flushes its filter to the end: every frame is written.
    output.resize(frames, 0.0f);
    return output;
}

} // namespace quor
