#include "voice_renderer.h"

#include "exact_rounding.h"
#include "pitch_tables.h"
#include "upper_vector_state.h"
#include "vector_sine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <span>

namespace quor {

namespace {

constexpr int kLimit = 32000;
constexpr long double kFadeStep = 0.0004L;
constexpr int kFadeStartOffset = 40000; // high-byte offset after which the fade runs
constexpr int kReverseStart = 16000;
// Samples whose sines are taken together: enough to keep the vector
// routines busy, few enough that the ones a render stops short of cost little.
constexpr int kSinesAhead = 64;

// An extended-precision gain and its double, which the fast path uses.
struct Gain {
    explicit Gain(long double value) : exact(value), approx(static_cast<double>(value)) {}
    long double exact;
    double approx;
};

// trunc(sin(x) × gain + offset), the products and sums in extended precision;
// `sine` is sin(x) in double, within a few ulps.
std::int32_t oscillatorSample(double x, double sine, const Gain &gain, std::int32_t offset)
{
    const double approx = sine * gain.approx + offset;
    return truncateExactly(approx, [&] { return std::sin(static_cast<long double>(x)) * gain.exact + offset; });
}

// Both oscillators and the fade, one sample at a time, before the limit and
// the click.
class Voice {
public:
    Voice(const VoiceParameters &p, const VoiceSwitches &switches)
        : p_(p), curve_(p), tables_(std::make_unique_for_overwrite<PitchTables>()),
          oscillator2_(switches.oscillator2), idx_(switches.reverse ? kReverseStart : 0),
          step_(switches.reverse ? -1 : 1)
    {
        buildTablesTo(switches.reverse ? kReverseStart - 1 : kRenderedSamples);
    }

    int next()
    {
        if (ahead_ == ready_)
            takeSinesAhead();
        const int k = ahead_++;
        ++n_;
        const int v = oscillatorSample(x1_[k], sin1_[k], gain1_, p_.dcoffset);
        return oscillator2_ ? oscillatorSample(x2_[k], sin2_[k], gain2_, v) : v;
    }

    // Limited samples do not advance the fade.
    void fadeAfterUnlimitedSample()
    {
        if (env_ > 0 && 71 + 2 * (n_ - 1) > kFadeStartOffset) {
            env_ = static_cast<float>(env_ - kFadeStep);
            gain1_ = gain1For(env_);
            gain2_ = gain2For(gain1_);
        }
    }

    // Once the fade is over the level holds, and where it cannot carry a
    // sample past the limit no later sample is limited.
    bool staysWithinLimit() const
    {
        const long double mix = oscillator2_ ? std::fabs(p_.osc2mix) : 0;
        return env_ <= 0 &&
               std::abs(static_cast<long double>(p_.dcoffset)) + std::fabs(gain1_.exact) * (1 + mix) + 1 < kLimit;
    }

private:
    Gain gain1For(float env) const { return Gain(static_cast<long double>(p_.gainamp) * env); }
    Gain gain2For(const Gain &gain1) const { return Gain(gain1.exact * p_.osc2mix); }

    void buildTablesTo(int last)
    {
        fillPitchTables(curve_, p_.osc2offset, builtTo_ + 1, last, oscillator2_, *tables_);
        builtTo_ = last;
    }

    // The phases follow the pitch tables alone, never the gain, the limit or
    // the fade, so the next samples' arguments can be worked out ahead and
    // their sines taken together. A block stops where the built tables end:
    // the rest of the tables is built only when a sample needs it, as before.
    void takeSinesAhead()
    {
        if (idx_ + step_ > builtTo_)
            buildTablesTo(kVoiceSamples);
        int k = 0;
        for (; k < kSinesAhead && idx_ + step_ <= builtTo_; ++k) {
            idx_ += step_;
            if (idx_ > 0) {
                // A float plus a float rounded once to float comes out the
                // same whether the sum is formed in float or in extended
                // precision.
                phase1_ += tables_->freqtab1[idx_];
                if (oscillator2_)
                    phase2_ += tables_->freqtab2[idx_];
            }
            x1_[k] = static_cast<double>(static_cast<long double>(phase1_) + p_.phaseoffset);
            x2_[k] = phase2_;
        }
        sinesOf(std::span(x1_).first(k), std::span(sin1_).first(k));
        if (oscillator2_)
            sinesOf(std::span(x2_).first(k), std::span(sin2_).first(k));
        ahead_ = 0;
        ready_ = k;
    }

    const VoiceParameters &p_;
    PitchCurve curve_;
    std::unique_ptr<PitchTables> tables_; // entries 1..builtTo_ are built
    int builtTo_ = 0;
    const bool oscillator2_;
    int idx_;
    const int step_;
    int n_ = 0;
    float phase1_ = 0;
    float phase2_ = 0;
    // The arguments of the samples worked out ahead, and their sines;
    // entries ahead_..ready_-1 are still to come.
    std::array<double, kSinesAhead> x1_, x2_, sin1_, sin2_;
    int ahead_ = 0;
    int ready_ = 0;
    float env_ = 1.0f;
    Gain gain1_ = gain1For(1.0f);
    Gain gain2_ = gain2For(gain1_);
};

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
        // A draw of 0..4 makes the noise negative, 6..9 positive, 5 five times
        // as loud; looked up, since no branch could guess it.
        constexpr int kSigns[10] = {-1, -1, -1, -1, -1, 5, 1, 1, 1, 1};
        sign_ = kSigns[random_.next() % 10];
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

// How many of the samples after the rendered ones stay within the limit:
// worked out one by one only while the fade could still let one through.
int unlimitedSamplesAfterTheRendered(Voice &voice)
{
    int unlimited = 0;
    for (int n = kRenderedSamples; n < kVoiceSamples; ++n) {
        if (voice.staysWithinLimit())
            return unlimited + (kVoiceSamples - n);
        if (std::abs(voice.next()) <= kLimit) {
            ++unlimited;
            voice.fadeAfterUnlimitedSample();
        }
    }
    return unlimited;
}

} // namespace

int clickCountAfter(int clickcount, int samples)
{
    // Below 0 the counter only rises; from 0 it runs 1, 2, 0, 1, 2, ...;
    // above 2 the first sample wraps it to 0.
    if (clickcount < 0) {
        const int rising = std::min(samples, -clickcount);
        clickcount += rising;
        samples -= rising;
    }
    if (samples == 0)
        return clickcount;
    if (clickcount > 2) {
        clickcount = 0;
        --samples;
    }
    return (clickcount + samples) % 3;
}

void renderVoice(const VoiceParameters &p, const VoiceSwitches &switches, RandomGenerator &random, int &clickcount,
                 SampleImage &image)
{
    clearUpperVectorState();
    Voice voice(p, switches);
    StartClick click(p, random, clickcount);

    for (int n = 0; n < kRenderedSamples; ++n) {
        const int v = voice.next();
        int sample;
        if (v > kLimit) {
            sample = kLimit;
        } else if (v < -kLimit) {
            sample = -kLimit;
        } else {
            // Limited samples neither click nor advance the fade.
            sample = switches.startClick ? click.apply(v) : v;
            voice.fadeAfterUnlimitedSample();
        }
        image.setSlot(kFirstRenderedSlot + n, sample);
    }
    if (switches.startClick)
        clickcount = clickCountAfter(clickcount, unlimitedSamplesAfterTheRendered(voice));
}

} // namespace quor
