/*
 * Google Benchmark timings of the sound engine's stages: pitch tables, the few table entries the
 * envelope graph needs, the settled-pitch readout, voice rendering under two control settings,
 * each effect on a rendered kick, and a whole Play. Each benchmark builds its inputs outside the
 * timed loop and passes results to DoNotOptimize, so the measured work is not optimized away.
 */
#include "effects.h"
#include "settled_pitch.h"
#include "sound_path.h"
#include "voice_renderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

using namespace quor;

namespace {

// Heap-allocated engine state whose parameters are derived from the positions; renderWith also
// passes it its clickcount and wavebuf.
std::unique_ptr<EngineState> stateFor(const ControlPositions &positions)
{
    auto state = std::make_unique<EngineState>();
    state->parameters = voiceParametersFor(positions);
    return state;
}

// Default positions with oscillator 2 and the start click switched on, the second render case
// beside the defaults.
ControlPositions withOscillator2AndClick()
{
    ControlPositions c;
    c.osc2On = c.startClick = true;
    return c;
}

void BM_calcfreq(benchmark::State &s)
{
    const VoiceParameters parameters = voiceParametersFor(ControlPositions{});
    // The same tables are passed to calcfreq on every iteration.
    auto tables = std::make_unique<PitchTables>();
    for (auto _ : s) {
        calcfreq(parameters, *tables);
        benchmark::DoNotOptimize(tables->freqtab1.data());
    }
}
BENCHMARK(BM_calcfreq)->Unit(benchmark::kMillisecond);

// What the envelope graph draws: one entry of freqtab1 every 1,000.
void BM_envelope_graph_entries(benchmark::State &s)
{
    const VoiceParameters parameters = voiceParametersFor(ControlPositions{});
    std::array<int, 40> entries;
    // Worked example: the entries are 1, 1001, 2001 and so on up to 39001 for point 39.
    for (std::size_t point = 0; point < entries.size(); ++point)
        entries[point] = 1 + static_cast<int>(point) * 1000;
    std::array<float, 40> values;
    for (auto _ : s) {
        freqtab1Entries(parameters, entries, values);
        benchmark::DoNotOptimize(values.data());
    }
}
BENCHMARK(BM_envelope_graph_entries)->Unit(benchmark::kMillisecond);

// What a pitch readout costs per slider step: the curve up to where it holds.
void BM_settled_pitch(benchmark::State &s)
{
    ControlPositions positions;
    positions.tune = 700;
    for (auto _ : s)
        benchmark::DoNotOptimize(settledPitch(positions));
}
BENCHMARK(BM_settled_pitch)->Unit(benchmark::kMicrosecond);

void renderWith(benchmark::State &s, const ControlPositions &positions)
{
    auto state = stateFor(positions);
    const VoiceSwitches switches = voiceSwitchesFor(positions);
    // Fixed seed 1; the generator is kept across iterations rather than reseeded.
    RandomGenerator random(1);
    for (auto _ : s) {
        renderVoice(state->parameters, switches, random, state->clickcount, state->wavebuf);
        benchmark::DoNotOptimize(state->wavebuf.bytes().data());
    }
}
void BM_render_initial(benchmark::State &s) { renderWith(s, ControlPositions{}); }
void BM_render_osc2_click(benchmark::State &s) { renderWith(s, withOscillator2AndClick()); }
BENCHMARK(BM_render_initial)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_render_osc2_click)->Unit(benchmark::kMillisecond);

void effectOnRenderedKick(benchmark::State &s, void (*effect)(SampleImage &))
{
    // Rendered once outside the loop; each iteration copies the image, so every effect call starts
    // from the same unprocessed kick.
    const auto sound = renderPlay(ControlPositions{}, 1, 0);
    for (auto _ : s) {
        SampleImage image = sound->image;
        effect(image);
        benchmark::DoNotOptimize(image.bytes().data());
    }
}
// BM_fatten times pitchEcho; BM_lowpass times lowPassSmooth.
void BM_fatten(benchmark::State &s) { effectOnRenderedKick(s, pitchEcho); }
void BM_lowpass(benchmark::State &s) { effectOnRenderedKick(s, lowPassSmooth); }
BENCHMARK(BM_fatten)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lowpass)->Unit(benchmark::kMillisecond);

// Everything one Play computes: tables, render, both effects, header.
void BM_play_sound_path(benchmark::State &s)
{
    ControlPositions c = withOscillator2AndClick();
    // Pitch echo and low pass are switched on as well, on top of oscillator 2 and the click.
    c.pitchEcho = c.lowPass = true;
    for (auto _ : s) {
        const auto sound = renderPlay(c, 1, 0);
        benchmark::DoNotOptimize(sound->image.bytes().data());
    }
}
BENCHMARK(BM_play_sound_path)->Unit(benchmark::kMillisecond);

} // namespace
