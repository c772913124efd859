#pragma once

#include "controls.h"
#include "kick_voices.h"
#include "note_on.h"
#include "tracked_notes.h"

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
//
// With Note Tracking on, each note plays its own kick, settled on the note's
// pitch; those kicks are rendered on the worker after each control move,
// nearest the last played note first, a few jobs at a time, one note each.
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
    // The tracked notes' buffers follow them; voices know a buffer by its
    // place in kicks_.
    static constexpr int kTrackedBufferStart = kBufferCount;
    // Tracked renders asked for at once: enough to keep the worker busy,
    // few enough that a host's worker queue has room and other plugins'
    // jobs are not held up long.
    static constexpr int kMaxTrackedJobs = 4;

    void readPorts();
    void requestRenders();
    bool requestRenderIfMoved();
    bool requestTrackedRender();
    int freeBuffer() const;
    void startNote(NoteOn note);

    int rate_;
    LV2_URID midiEvent_;
    LV2_Worker_Schedule schedule_;
    const LV2_Atom_Sequence *midiIn_ = nullptr;
    float *out_ = nullptr;
    std::array<const float *, kControlCount> controls_{};
    const float *noteTracking_ = nullptr;

    std::array<std::vector<float>, kBufferCount + TrackedNotes::kBufferCount> kicks_;
    ControlPositions ports_;     // the positions the ports hold
    bool tracking_ = false;
    int current_ = 0;   // the buffer new notes play without tracking
    int rendering_ = -1; // the buffer the worker fills for them, or -1
    ControlPositions requested_; // what the current or rendering buffer holds

    TrackedNotes tracked_;
    ControlPositions trackedFor_; // the untuned positions tracked kicks follow
    int trackedJobs_ = 0;         // tracked renders asked for, not yet answered
    int lastNote_ = 36;           // the kick range's middle until a note plays
    bool requesting_ = false;     // within requestRenders()
    KickVoices voices_;
};

} // namespace quor::plugin
