#pragma once

#include "controls.h"
#include "kick_voices.h"
#include "note_on.h"
#include "render_slots.h"
#include "tracked_notes.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace quor::plugin {

// One instance of the instrument. The audio thread (run, workResponse)
// plays notes and asks for renders; the worker thread (work) renders. A
// buffer is written only by the worker, and only while no note and no
// holder can read it, so the two threads never share one. A host may also
// run work() and workResponse() inside schedule_work(), within run(): the
// render is then ready before the block's notes.
//
// With Note Tracking on, each note plays its own kick, settled on the note's
// pitch; after each control move the notes struck in a block are rendered
// first, then the others nearest the last one struck, a few jobs at a time,
// one note each; a render ahead that a newer move has made stale is dropped
// before it starts. A host that renders inside schedule_work() renders each
// struck note before it plays, so there no kick is rendered ahead of need.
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
    // Tracked renders asked for at once: enough to keep the worker busy,
    // few enough that a host's worker queue has room and other plugins'
    // jobs are not held up long. One more slot is the untracked kick's.
    static constexpr int kMaxTrackedJobs = RenderSlots::kCount - 1;
    // Every tracked note's kick and the untracked one, the kicks of cut
    // voices still fading out, and one per render in flight: a render
    // asked for always finds a free buffer.
    static constexpr int kBufferCount = kTrackedNoteCount + 1 + KickVoices::kMaxVoices + RenderSlots::kCount;

    NoteOn noteOf(const LV2_Atom_Event &event) const;
    void readPorts();
    void readStruckNotes();
    void requestRenders();
    bool requestRenderIfMoved();
    bool requestTrackedRender(int note, bool mayDrop);
    bool schedule(const RenderJob &job);
    void collectAnswers();
    void finish(const RenderAnswer &answer);
    RenderOutcome render(const RenderJob &job);
    int freeBuffer() const;
    void startNote(NoteOn note);

    int rate_;
    LV2_URID midiEvent_;
    LV2_Worker_Schedule schedule_;
    const LV2_Atom_Sequence *midiIn_ = nullptr;
    float *out_ = nullptr;
    std::array<const float *, kControlCount> controls_{};
    const float *noteTracking_ = nullptr;

    std::array<std::vector<float>, kBufferCount> kicks_;
    std::array<bool, kBufferCount> held_{}; // by a note, the untracked kick or a render
    RenderSlots slots_;
    bool workerAnswersAtOnce_ = false; // the host renders inside schedule_work()
    bool requesting_ = false;          // within requestRenders()

    ControlPositions ports_;        // the positions the ports hold
    bool tracking_ = false;
    int current_ = 0;               // the buffer new notes play without tracking
    ControlPositions currentFor_;   // what it holds
    ControlPositions untrackedFor_; // what it holds or is being rendered for
    bool rendering_ = false;        // the untracked kick is being rendered
    std::atomic<std::uint32_t> untrackedGeneration_{0}; // counts the ports' moves

    TrackedNotes tracked_;
    std::atomic<std::uint32_t> trackedGeneration_; // the worker's copy
    ControlPositions trackedFor_;   // the untuned positions tracked kicks follow
    int trackedJobs_ = 0;           // tracked renders asked for, not yet answered
    std::array<int, kTrackedNoteCount> struck_{}; // the tracked notes of this block, first struck first
    int struckCount_ = 0;
    int lastNote_ = 36;             // the kick range's middle until a note plays
    KickVoices voices_;
};

} // namespace quor::plugin
