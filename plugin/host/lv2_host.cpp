/*
 * Runs one instance of the LV2 plugin as a host's audio and worker threads would, with each step
 * under the caller's control. The constructor loads the bundle and instantiates the plugin with
 * the URID map, the log and, optionally, the worker schedule feature. It then connects the
 * control, MIDI and audio ports to member storage and activates. Each block is prepareBlock(),
 * which turns queued MIDI into an atom sequence, followed by runPlugin(). Worker jobs and replies
 * pass through fixed-size Message queues, filled by static callbacks that recover the host from
 * their handle.
 */
#include "lv2_host.h"

#include "plugin_description.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quor::plugin {

namespace {
constexpr std::size_t kQueueLength = 16;
constexpr std::size_t kMidiBufferWords = 1024;
} // namespace

Lv2Host::Lv2Host(double rate, Worker worker)
    : world_(lilv_world_new()), workerKind_(worker), jobs_(kQueueLength), replies_(kQueueLength), midiBuffer_(kMidiBufferWords),
      output_(kMaxBlockFrames)
{
    // The bundle directory is fixed at build time. A plugin missing from it is reported after the
    // world is freed, because the destructor does not run for a throwing constructor.
    LilvNode *bundle = lilv_new_file_uri(world_, nullptr, QUOR_LV2_BUNDLE_DIR);
    lilv_world_load_bundle(world_, bundle);
    lilv_node_free(bundle);
    LilvNode *uri = lilv_new_uri(world_, std::string(kUri).c_str());
    plugin_ = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), uri);
    lilv_node_free(uri);
    if (!plugin_) {
        lilv_world_free(world_);
        throw std::runtime_error("the plugin is not in " QUOR_LV2_BUNDLE_DIR);
    }

    const LV2_Feature mapFeature{LV2_URID__map, urids_.feature()};
    const LV2_Feature scheduleFeature{LV2_WORKER__schedule, &scheduleFeature_};
    const LV2_Feature logFeature{LV2_LOG__log, &logFeature_};
    // A null entry ends the feature list, so the optional schedule feature comes last: without a
    // worker it ends the list early, and map and log are still passed. The feature data point at
    // members, which outlive the instance.
    const LV2_Feature *features[] = {&mapFeature, &logFeature, worker != Worker::none ? &scheduleFeature : nullptr,
                                     nullptr};
    instance_ = lilv_plugin_instantiate(plugin_, rate, features);
    // A refused instantiation leaves instance_ null; instantiated() reports this and the
    // destructor skips the instance.
    if (!instance_)
        return;
    // This stays null when the plugin offers no worker interface.
    worker_ = static_cast<const LV2_Worker_Interface *>(lilv_instance_get_extension_data(instance_, LV2_WORKER__interface));

    // Control ports start at the defaults the Turtle gives, as in a host.
    std::array<float, kPortCount> defaults{};
    lilv_plugin_get_port_ranges_float(plugin_, nullptr, nullptr, defaults.data());
    for (std::size_t i = 0; i < kControlCount; ++i) {
        // defaults is indexed by port, so control i reads the entry at kFirstControlPort + i.
        controls_[i] = defaults[kFirstControlPort + i];
        lilv_instance_connect_port(instance_, kFirstControlPort + static_cast<std::uint32_t>(i), &controls_[i]);
    }
    noteTracking_ = defaults[kNoteTrackingPort];
    lilv_instance_connect_port(instance_, kNoteTrackingPort, &noteTracking_);
    lilv_instance_connect_port(instance_, kMidiInPort, midiBuffer_.data());
    lilv_instance_connect_port(instance_, kAudioOutPort, output_.data());
    queued_.reserve(kQueueLength);
    // Puts a valid empty sequence in the MIDI port before activation, so a first run() always
    // reads a well-formed atom.
    prepareBlock();
    lilv_instance_activate(instance_);
}

Lv2Host::~Lv2Host()
{
    if (instance_) {
        lilv_instance_deactivate(instance_);
        lilv_instance_free(instance_);
    }
    lilv_world_free(world_);
}

// The port is connected to this array, so the new value takes effect at the next run().
void Lv2Host::setControl(ControlId id, float value) { controls_[static_cast<std::size_t>(id)] = value; }

Lv2Host::MidiEvent::MidiEvent(std::initializer_list<std::uint8_t> given)
{
    // An event holds at most the 8-byte array; longer input throws instead of being cut.
    if (given.size() > bytes.size())
        throw std::runtime_error("a MIDI event too long for the test host");
    std::copy(given.begin(), given.end(), bytes.begin());
    size = static_cast<std::uint32_t>(given.size());
}

void Lv2Host::queueMidi(std::uint32_t frame, const MidiEvent &event)
{
    queued_.push_back({frame, event});
}

void Lv2Host::prepareBlock()
{
    auto *sequence = reinterpret_cast<LV2_Atom_Sequence *>(midiBuffer_.data());
    sequence->atom.type = urids_.map(LV2_ATOM__Sequence);
    // Unit 0 means event times are counted in audio frames.
    sequence->body.unit = 0;
    sequence->body.pad = 0;
    lv2_atom_sequence_clear(sequence);
    const LV2_URID midiEvent = urids_.map(LV2_MIDI__MidiEvent);
    // The capacity covers the sequence atom after its 8-byte header, so 1024 words give 8,184
    // bytes. Each event takes 16 header bytes plus its data padded to 8, so a three-byte message
    // uses 24 bytes and about 340 fit in one block.
    const auto capacity = static_cast<std::uint32_t>(midiBuffer_.size() * sizeof(std::uint64_t) - sizeof(LV2_Atom));
    for (const QueuedMidi &midi : queued_) {
        struct {
            LV2_Atom_Event event;
            std::array<std::uint8_t, 8> bytes;
        } event{{{midi.frame}, {midi.event.size, midiEvent}}, midi.event.bytes};
        if (!lv2_atom_sequence_append_event(sequence, capacity, &event.event))
            throw std::runtime_error("too many MIDI messages for one block");
    }
    // A queued message goes only into the next block.
    queued_.clear();
}

void Lv2Host::runPlugin(std::uint32_t frames) { lilv_instance_run(instance_, frames); }

int Lv2Host::runScheduledWork()
{
    // The count is reset before the jobs run, so each stored job runs once.
    const std::size_t count = std::exchange(jobCount_, 0);
    for (std::size_t i = 0; i < count; ++i)
        runJob(respond, jobs_[i].size, jobs_[i].bytes.data());
    return static_cast<int>(count);
}

LV2_Worker_Status Lv2Host::runJob(LV2_Worker_Respond_Function reply, std::uint32_t size, const void *data)
{
    ++jobsRun_;
    // The host itself is passed as the respond handle, so that the reply callback can find its
    // queues.
    return worker_->work(lilv_instance_get_handle(instance_), reply, this, size, data);
}

void Lv2Host::deliverReplies()
{
    // Replies are handed over in the order the worker gave them.
    const std::size_t count = std::exchange(replyCount_, 0);
    for (std::size_t i = 0; i < count; ++i)
        deliverReply({replies_[i].bytes.data(), replies_[i].size});
    // end_run is called after every delivery round, even an empty one, whenever the plugin
    // provides it.
    if (worker_ && worker_->end_run)
        worker_->end_run(lilv_instance_get_handle(instance_));
}

LV2_Worker_Status Lv2Host::store(std::vector<Message> &queue, std::size_t &count, std::uint32_t size,
                                 const void *data)
{
    // A message is refused when all 16 slots are full or its data exceed 512 bytes; the plugin
    // then sees LV2_WORKER_ERR_NO_SPACE from schedule_work or respond.
    if (count == queue.size() || size > queue[count].bytes.size())
        return LV2_WORKER_ERR_NO_SPACE;
    queue[count].size = size;
    // The data are copied because the plugin's buffer is only valid during its call.
    std::memcpy(queue[count].bytes.data(), data, size);
    ++count;
    return LV2_WORKER_SUCCESS;
}

LV2_Worker_Status Lv2Host::schedule(LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void *data)
{
    auto *host = static_cast<Lv2Host *>(handle);
    // An immediate worker runs the job inside the plugin's schedule call, and respondAtOnce hands
    // its reply straight back.
    if (host->workerKind_ == Worker::immediate)
        return host->runJob(respondAtOnce, size, data);
    return store(host->jobs_, host->jobCount_, size, data);
}

bool Lv2Host::refuseReply()
{
    // After refuseReplies(2), the first two replies fail and the third is stored.
    if (repliesToRefuse_ == 0)
        return false;
    --repliesToRefuse_;
    return true;
}

LV2_Worker_Status Lv2Host::respond(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data)
{
    auto *host = static_cast<Lv2Host *>(handle);
    if (host->refuseReply())
        return LV2_WORKER_ERR_NO_SPACE;
    return store(host->replies_, host->replyCount_, size, data);
}

LV2_Worker_Status Lv2Host::respondAtOnce(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data)
{
    auto *host = static_cast<Lv2Host *>(handle);
    if (host->refuseReply())
        return LV2_WORKER_ERR_NO_SPACE;
    return host->deliverReply({static_cast<const std::uint8_t *>(data), size});
}

LV2_Worker_Status Lv2Host::deliverReply(std::span<const std::uint8_t> bytes)
{
    return worker_->work_response(lilv_instance_get_handle(instance_), static_cast<std::uint32_t>(bytes.size()),
                                  bytes.data());
}

int Lv2Host::logPrintf(LV2_Log_Handle handle, LV2_URID type, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int written = logVprintf(handle, type, format, args);
    va_end(args);
    return written;
}

int Lv2Host::logVprintf(LV2_Log_Handle handle, LV2_URID type, const char *format, va_list args)
{
    auto *host = static_cast<Lv2Host *>(handle);
    std::array<char, 1024> text{};
    // Text longer than 1,023 characters is cut, but the return value is the full length vsnprintf
    // would have written.
    const int written = std::vsnprintf(text.data(), text.size(), format, args);
    // Mapping the URI here gives the same URID the plugin received from this table.
    const bool error = type == host->urids_.map(LV2_LOG__Error);
    host->logged_.push_back((error ? "error: " : "other: ") + std::string(text.data()));
    return written;
}

} // namespace quor::plugin
