#include "sound_path.h"

#include "effects.h"
#include "random_generator.h"
#include "voice_renderer.h"

namespace quor {

void renderPlaySound(EngineState &state, const ControlPositions &positions, std::uint32_t seed)
{
    calcfreq(state.parameters, state.tables);
    state.parameters.gainamp = gainAmpFor(positions.trackBar2, positions.checkBox9);
    renderVoiceAndEffects(state, positions, seed);
}

void renderVoiceAndEffects(EngineState &state, const ControlPositions &positions, std::uint32_t seed)
{
    RandomGenerator random(seed);
    const VoiceSwitches switches{positions.checkBox5, positions.checkBox3, positions.checkBox6};
    renderVoice(state.parameters, state.tables, switches, random, state.clickcount, state.wavebuf);
    if (positions.checkBox1)
        pitchEcho(state.wavebuf);
    if (positions.checkBox2)
        lowPassSmooth(state.wavebuf);
    state.wavebuf.writeHeader();
}

} // namespace quor
