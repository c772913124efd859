#pragma once

#include "controls.h"
#include "kick_voices.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <array>
#include <cstdint>
#include <vector>

namespace quor::plugin {

// One instance of the instrument. The audio thread (run, workResponse)
// plays notes and asks for renders; the worker thread (work) renders. A
// buffer is written only by the worker, and only while no note and no
// pending render can read it, so the two threads never share one. A host
// may also run work() and workResponse() inside schedule_work(), within
// run(): the render is then ready before the block's notes.
class QuorPlugin {
public:
    // Renders the start positions' kick at once, so a note sounds even
    // before the first worker reply. Throws when it cannot.
    QuorPlugin(int rate, const LV2_URID_Map &map, const LV2_Worker_Schedule &schedule);

    void connect(std::uint32_t port, void *data);
    void activate();
    void run(std::uint32_t frames);

    LV2_Worker_Status work(LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle handle,
                           std::uint32_t size, const void *data);
    LV2_Worker_Status workResponse(std::uint32_t size, const void *data);

private:
    // Enough buffers for the current kick and every voice's, with one to spare.
    static constexpr int kBufferCount = KickVoices::kMaxVoices + 2;

    void requestRenderIfMoved();
    int freeBuffer() const;
    void startNote(std::uint8_t velocity);

    int rate_;
    LV2_URID midiEvent_;
    LV2_Worker_Schedule schedule_;
    const LV2_Atom_Sequence *midiIn_ = nullptr;
    float *out_ = nullptr;
    std::array<const float *, kControlCount> controls_{};

    std::array<std::vector<float>, kBufferCount> kicks_;
    int current_ = 0;   // the buffer new notes play
    int rendering_ = -1; // the buffer the worker fills, or -1
    ControlPositions requested_; // what the current or rendering buffer holds
    KickVoices voices_;
};

} // namespace quor::plugin
