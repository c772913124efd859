#pragma once

#include "controls.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/log/log.h>
#include "urid_table.h"

#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace quor::plugin {

// Loads the bundle of the build tree and runs one instance of the plugin
// block by block, as a host's audio thread does. With a deferred worker the
// jobs wait until runScheduledWork(), their replies until deliverReplies(),
// so a caller decides when a render finishes; an immediate worker runs each
// job and delivers its reply inside schedule_work(), as hosts do while they
// free-wheel through an export. The host's log keeps what the plugin logs.
// Throws std::runtime_error when the bundle cannot be loaded.
class Lv2Host {
public:
    // One MIDI event's bytes, as a host passes them on: a message, or
    // whatever a sender or a file gave it.
    struct MidiEvent {
        MidiEvent(std::initializer_list<std::uint8_t> bytes);
        std::array<std::uint8_t, 8> bytes{};
        std::uint32_t size = 0;
    };

    static constexpr std::uint32_t kMaxBlockFrames = 8192;

    enum class Worker { none, deferred, immediate };

    explicit Lv2Host(double rate, Worker worker = Worker::deferred);
    ~Lv2Host();
    Lv2Host(const Lv2Host &) = delete;
    Lv2Host &operator=(const Lv2Host &) = delete;

    LilvWorld *world() const { return world_; }
    const LilvPlugin *plugin() const { return plugin_; }
    bool instantiated() const { return instance_ != nullptr; }

    void setControl(ControlId id, float value);
    void setNoteTracking(bool on) { noteTracking_ = on ? 1.0f : 0.0f; }
    // A MIDI event at `frame` of the next block.
    void queueMidi(std::uint32_t frame, const MidiEvent &event);

    // Writes the queued messages into the MIDI port; then runPlugin() calls
    // nothing but the plugin's run().
    void prepareBlock();
    void runPlugin(std::uint32_t frames);
    std::span<const float> output(std::uint32_t frames) const { return {output_.data(), frames}; }

    // The worker thread's part: runs every scheduled job. Returns how many.
    int runScheduledWork();
    // The audio thread's part after run(): hands the replies to the plugin.
    void deliverReplies();
    // Every job run since the start, by either kind of worker.
    int jobsRun() const { return jobsRun_; }

    // A host whose reply queue is full: the next `count` replies the
    // plugin's worker gives are refused with LV2_WORKER_ERR_NO_SPACE.
    void refuseReplies(int count) { repliesToRefuse_ = count; }
    int repliesLeftToRefuse() const { return repliesToRefuse_; }
    // Hands `bytes` to the plugin as a reply, as a faulty host might.
    LV2_Worker_Status deliverReply(std::span<const std::uint8_t> bytes);

    // The lines the plugin logged, each as "error: " and its text.
    const std::vector<std::string> &logged() const { return logged_; }

private:
    struct Message {
        std::uint32_t size = 0;
        std::array<std::uint8_t, 512> bytes{};
    };
    struct QueuedMidi {
        std::uint32_t frame;
        MidiEvent event;
    };

    static LV2_Worker_Status schedule(LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void *data);
    static LV2_Worker_Status respond(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data);
    static LV2_Worker_Status respondAtOnce(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data);
    bool refuseReply();
    static int logPrintf(LV2_Log_Handle handle, LV2_URID type, const char *format, ...);
    static int logVprintf(LV2_Log_Handle handle, LV2_URID type, const char *format, va_list args);
    LV2_Worker_Status runJob(LV2_Worker_Respond_Function reply, std::uint32_t size, const void *data);
    static LV2_Worker_Status store(std::vector<Message> &queue, std::size_t &count, std::uint32_t size,
                                   const void *data);

    LilvWorld *world_ = nullptr;
    const LilvPlugin *plugin_ = nullptr;
    LilvInstance *instance_ = nullptr;
    const LV2_Worker_Interface *worker_ = nullptr;
    Worker workerKind_;
    int jobsRun_ = 0;

    UridTable urids_;
    LV2_Worker_Schedule scheduleFeature_{this, schedule};
    LV2_Log_Log logFeature_{this, logPrintf, logVprintf};
    std::vector<std::string> logged_;
    int repliesToRefuse_ = 0;

    // Fixed sizes, so that nothing the plugin calls back allocates.
    std::vector<Message> jobs_;
    std::size_t jobCount_ = 0;
    std::vector<Message> replies_;
    std::size_t replyCount_ = 0;

    std::vector<QueuedMidi> queued_;
    std::vector<std::uint64_t> midiBuffer_; // 64-bit words keep the atoms aligned
    std::vector<float> output_;
    std::array<float, kControlCount> controls_{};
    float noteTracking_ = 0;
};

} // namespace quor::plugin
