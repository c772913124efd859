#include "voice_renderer.h"

#include "exact_rounding.h"

#include <cmath>

namespace quor {

namespace {

constexpr int kLimit = 32000;
constexpr long double kFadeStep = 0.0004L;
constexpr int kFadeStartOffset = 40000; // high-byte offset after which the fade runs

// trunc(sin(x) × gain + offset), the products and sums in extended precision.
std::int32_t oscillatorSample(double x, long double gain, std::int32_t offset)
{
    const double approx = std::sin(x) * static_cast<double>(gain) + offset;
    return truncateExactly(approx, [&] { return std::sin(static_cast<long double>(x)) * gain + offset; });
}

// The start click: a sample-and-hold noise that draws a new value every third
// unlimited sample and fades by the decay rate per draw.
class StartClick {
public:
    StartClick(const VoiceParameters &p, RandomGenerator &random, int &clickcount)
        : noiseamp_(p.clickamount), noisedecay_(p.clickdecay), clickdecay_(p.clickdecay), random_(random),
          clickcount_(clickcount)
    {
    }

    int apply(int s)
    {
        s += carry_;
        const int m = random_.next() % 10;
        sign_ = m > 5 ? 1 : m < 5 ? -1 : 5;
        ++clickcount_;
        if (noiseamp_ == 1000)
            noisedecay_ = 10;
        if (noiseamp_ < clickdecay_)
            noisedecay_ = 0;
        if (clickcount_ > 2) {
            if (noiseamp_ != 0) {
                s += random_.next() * sign_ % noiseamp_;
                carry_ = random_.next() * sign_ % noiseamp_;
            }
            noiseamp_ -= noisedecay_;
            clickcount_ = 0;
        }
        return s;
    }

private:
    int noiseamp_;
    int noisedecay_;
    const int clickdecay_;
    int carry_ = 0;
    int sign_ = 1;
    RandomGenerator &random_;
    int &clickcount_;
};

} // namespace

void renderVoice(const VoiceParameters &p, const PitchTables &tables, const VoiceSwitches &switches,
                 RandomGenerator &random, int &clickcount, SampleImage &image)
{
    int idx = switches.reverse ? 16000 : 0;
    const int step = switches.reverse ? -1 : 1;
    float phase1 = 0;
    float phase2 = 0;
    float env = 1.0f;
    StartClick click(p, random, clickcount);

    for (int n = 0; n < kRenderedSamples; ++n) {
        idx += step;
        if (idx > 0) {
            phase1 = static_cast<float>(static_cast<long double>(phase1) + tables.freqtab1[idx]);
            phase2 = static_cast<float>(static_cast<long double>(phase2) + tables.freqtab2[idx]);
        }
        const long double gain = static_cast<long double>(p.gainamp) * env;
        const double x1 = static_cast<double>(static_cast<long double>(phase1) + p.phaseoffset);
        int v = oscillatorSample(x1, gain, p.dcoffset);
        if (switches.oscillator2)
            v = oscillatorSample(phase2, gain * p.osc2mix, v);

        int sample;
        if (v > kLimit) {
            sample = kLimit;
        } else if (v < -kLimit) {
            sample = -kLimit;
        } else {
            // Limited samples neither click nor advance the fade.
            sample = switches.startClick ? click.apply(v) : v;
            if (env > 0 && 71 + 2 * n > kFadeStartOffset)
                env = static_cast<float>(env - kFadeStep);
        }
        image.setSlot(kFirstRenderedSlot + n, sample);
    }
}

} // namespace quor
