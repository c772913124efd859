#include "resampler.h"

#include <samplerate.h>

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

    const double ratio = static_cast<double>(toRate) / fromRate;
    const auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(input.size()) * ratio));
    // A little room: the converter may give a frame more than the rounded length.
    std::vector<float> output(frames + 16);

    SRC_DATA data{};
    data.data_in = input.data();
    data.input_frames = static_cast<long>(input.size());
    data.data_out = output.data();
    data.output_frames = static_cast<long>(output.size());
    data.src_ratio = ratio;
    data.end_of_input = 1;
    if (const int error = src_simple(&data, SRC_SINC_BEST_QUALITY, 1))
        throw std::runtime_error(std::string("resampling failed: ") + src_strerror(error));

    output.resize(frames, 0.0f); // pad or trim to the exact length
    return output;
}

} // namespace quor
