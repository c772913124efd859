/*
 * Loads a CLAP plugin library, creates its single plugin, and runs it with one mono output at a
 * fixed rate and maximum block size. Tests queue parameter changes and MIDI bytes at chosen
 * frames; playUntil then renders blocks, gives each block the events that fall inside it, and
 * appends the output to recorded_. Events the plugin sends back go into sent_, and state is saved
 * to or loaded from memory streams. The constructor activates the plugin and starts processing,
 * and the destructor undoes this in reverse order. An optional X11 window is also supported, along
 * with timers that fire only when tickTimers is called.
 */
#include "clap_host.h"


#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

// Host callbacks the tests ignore; refuse answers false and closed ignores the notice.
void nothing(const clap_host_t *) {}
bool refuse(const clap_host_t *) { return false; }
void closed(const clap_host_t *, bool) {}

// Enough for any test's events: recording them must not allocate in process().
constexpr std::size_t kSentEventRoom = 4096;

// The block's events, in the form the plugin reads them.
struct EventList {
    // ctx in the input-events struct points at this list; size and get are its static callbacks.
    std::vector<const clap_event_header_t *> events;
    static std::uint32_t size(const clap_input_events_t *list)
    {
        return static_cast<std::uint32_t>(static_cast<const EventList *>(list->ctx)->events.size());
    }
    static const clap_event_header_t *get(const clap_input_events_t *list, std::uint32_t index)
    {
        return static_cast<const EventList *>(list->ctx)->events[index];
    }
};


// An in-memory stream: save appends to bytes, and load reads from readAt onward.
struct Buffer {
    std::vector<std::uint8_t> bytes;
    std::size_t readAt = 0;
};
// Accepts every byte and reports the full size as written.
std::int64_t writeTo(const clap_ostream_t *stream, const void *data, std::uint64_t size)
{
    auto *buffer = static_cast<Buffer *>(stream->ctx);
    const auto *bytes = static_cast<const std::uint8_t *>(data);
    buffer->bytes.insert(buffer->bytes.end(), bytes, bytes + size);
    return static_cast<std::int64_t>(size);
}
std::int64_t readFrom(const clap_istream_t *stream, void *data, std::uint64_t size)
{
    auto *buffer = static_cast<Buffer *>(stream->ctx);
    // Clamps to what is left: with 10 bytes and readAt 8, a 4-byte request returns 2, and the next
    // request returns 0, which marks the end of the stream.
    const std::size_t n = std::min<std::size_t>(size, buffer->bytes.size() - buffer->readAt);
    std::memcpy(data, buffer->bytes.data() + buffer->readAt, n);
    buffer->readAt += n;
    return static_cast<std::int64_t>(n);
}

} // namespace

// Each step throws runtime_error if it fails, and the steps run in the order CLAP requires: init
// the entry, get the factory, create and init the plugin, then activate and start processing.
ClapHost::ClapHost(const std::string &file, double rate, std::uint32_t blockFrames) : blockFrames_(blockFrames)
{
    library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(dlerror());
    entry_ = static_cast<const clap_plugin_entry_t *>(dlsym(library_, "clap_entry"));
    if (!entry_ || !entry_->init(file.c_str()))
        throw std::runtime_error("no CLAP entry in " + file);
    const auto *factory =
        static_cast<const clap_plugin_factory_t *>(entry_->get_factory(CLAP_PLUGIN_FACTORY_ID));
    // A library must hold exactly one plugin, and that plugin is the one created.
    if (!factory || factory->get_plugin_count(factory) != 1)
        throw std::runtime_error("expected one plugin in " + file);
    descriptor_ = factory->get_plugin_descriptor(factory, 0);

    host_.clap_version = CLAP_VERSION;
    host_.name = "quor-test-host";
    host_.vendor = "quor";
    host_.url = "";
    host_.version = "1";
    // The static callbacks recover this object from host_data.
    host_.host_data = this;
    host_.get_extension = extension;
    host_.request_restart = nothing;
    host_.request_process = nothing;
    host_.request_callback = nothing;
    plugin_ = factory->create_plugin(factory, &host_, descriptor_->id);
    if (!plugin_ || !plugin_->init(plugin_))
        throw std::runtime_error("the plugin does not start");
    params_ = static_cast<const clap_plugin_params_t *>(plugin_->get_extension(plugin_, CLAP_EXT_PARAMS));
    state_ = static_cast<const clap_plugin_state_t *>(plugin_->get_extension(plugin_, CLAP_EXT_STATE));
    render_ = static_cast<const clap_plugin_render_t *>(plugin_->get_extension(plugin_, CLAP_EXT_RENDER));
    if (!params_ || !state_ || !render_)
        throw std::runtime_error("the plugin lacks params, state or render");
    // Activated with a minimum of 1 frame and a maximum of blockFrames_, because processBlock
    // passes any count up to that maximum.
    if (!plugin_->activate(plugin_, rate, 1, blockFrames_) || !plugin_->start_processing(plugin_))
        throw std::runtime_error("the plugin does not activate");
    block_.resize(blockFrames_);
    // The room is reserved up front so pushEvent can record events during process without
    // reallocating.
    sent_.reserve(kSentEventRoom);
}

// Undoes the constructor in reverse order, closing any open window first.
ClapHost::~ClapHost()
{
    closeWindow();
    plugin_->stop_processing(plugin_);
    plugin_->deactivate(plugin_);
    plugin_->destroy(plugin_);
    entry_->deinit();
    dlclose(library_);
}

// Throws if the plugin has no info for an index below its count.
std::vector<ClapHost::ParameterInfo> ClapHost::parameters() const
{
    std::vector<ParameterInfo> list;
    for (std::uint32_t i = 0; i < params_->count(plugin_); ++i) {
        clap_param_info_t info{};
        if (!params_->get_info(plugin_, i, &info))
            throw std::runtime_error("no info for parameter " + std::to_string(i));
        list.push_back({info.id, info.name, info.module, info.min_value, info.max_value, info.default_value,
                        info.flags});
    }
    return list;
}

double ClapHost::parameterValue(clap_id id) const
{
    double value = 0;
    if (!params_->get_value(plugin_, id, &value))
        throw std::runtime_error("no value for parameter " + std::to_string(id));
    return value;
}

// Returns an empty string when the plugin will not format the value.
std::string ClapHost::valueText(clap_id id, double value) const
{
    char text[CLAP_NAME_SIZE] = {};
    if (!params_->value_to_text(plugin_, id, value, text, sizeof text))
        return {};
    return text;
}

// nullopt means the plugin could not parse the text.
std::optional<double> ClapHost::valueOfText(clap_id id, const std::string &text) const
{
    double value = 0;
    if (!params_->text_to_value(plugin_, id, text.c_str(), &value))
        return std::nullopt;
    return value;
}

// Only queued: the event is sent by the first processBlock whose frames reach this frame.
void ClapHost::setParameter(std::size_t frame, clap_id id, double value)
{
    pending_.push_back({frame, true, id, value, {}});
}

void ClapHost::noteOn(std::size_t frame, std::uint8_t velocity, std::uint8_t note)
{
    // Status byte 0x90 is a note-on on the first MIDI channel, followed by the note and the
    // velocity.
    midi(frame, {0x90, note, velocity});
}

void ClapHost::midi(std::size_t frame, const std::vector<std::uint8_t> &bytes)
{
    Timed event{frame, false, 0, 0, {}};
    // At most 3 bytes are kept; a shorter message leaves the rest as zeros.
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 3), event.bytes);
    pending_.push_back(event);
}

void ClapHost::setOffline(bool offline)
{
    render_->set(plugin_, offline ? CLAP_RENDER_OFFLINE : CLAP_RENDER_REALTIME);
}

// Renders blocks of at most blockFrames_ until frame frames are recorded: with 256-frame blocks,
// going from 0 to 600 renders 256, 256 and then 88. It does nothing if frame is already reached.
void ClapHost::playUntil(std::size_t frame)
{
    while (recorded_.size() < frame)
        processBlock(static_cast<std::uint32_t>(std::min<std::size_t>(blockFrames_, frame - recorded_.size())));
}

void ClapHost::processBlock(std::uint32_t frames)
{
    const std::size_t start = recorded_.size();
    // A stable sort keeps events that share a frame in the order they were queued.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Timed &a, const Timed &b) { return a.frame < b.frame; });
    // due is the first event at or past the end of this block; everything before it belongs to
    // this block.
    const auto due = std::find_if(pending_.begin(), pending_.end(),
                                  [&](const Timed &t) { return t.frame >= start + frames; });
    std::vector<clap_event_param_value_t> values;
    std::vector<clap_event_midi_t> midis;
    // The list holds pointers into these vectors, so they are reserved to full size beforehand and
    // never reallocate while filling.
    values.reserve(pending_.size());
    midis.reserve(pending_.size());
    EventList list;
    for (auto it = pending_.begin(); it != due; ++it) {
        // An event queued for a frame already rendered is clamped to time 0 of this block: frame
        // 100 with start 256 gives 0.
        const auto time = static_cast<std::uint32_t>(std::max(it->frame, start) - start);
        if (it->isParameter) {
            clap_event_param_value_t &event = values.emplace_back();
            event.header = {sizeof event, time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0};
            event.param_id = it->id;
            event.cookie = nullptr;
            event.note_id = -1;
            event.port_index = -1;
            event.channel = -1;
            event.key = -1;
            event.value = it->value;
            list.events.push_back(&event.header);
        } else {
            clap_event_midi_t &event = midis.emplace_back();
            event.header = {sizeof event, time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0};
            event.port_index = 0;
            std::copy_n(it->bytes, 3, event.data);
            list.events.push_back(&event.header);
        }
    }
    pending_.erase(pending_.begin(), due);

    const clap_input_events_t in{&list, &EventList::size, &EventList::get};
    const clap_output_events_t out{this, &pushEvent};
    // One channel, with no constant mask and no latency; block_ is reused for every block.
    float *channels[1] = {block_.data()};
    clap_audio_buffer_t output{channels, nullptr, 1, 0, 0};
    clap_process_t process{};
    // steady_time is the number of frames rendered before this block.
    process.steady_time = static_cast<std::int64_t>(start);
    process.frames_count = frames;
    process.audio_outputs = &output;
    process.audio_outputs_count = 1;
    process.in_events = &in;
    process.out_events = &out;

    const clap_process_status status = counted([&] { return plugin_->process(plugin_, &process); });
    // Only CLAP_PROCESS_ERROR is treated as a failure; every other status is accepted.
    if (status == CLAP_PROCESS_ERROR)
        throw std::runtime_error("process failed");
    // Only the frames this block rendered are kept, even when block_ is longer.
    recorded_.insert(recorded_.end(), block_.begin(), block_.begin() + frames);
}

std::vector<std::uint8_t> ClapHost::saveState() const
{
    Buffer buffer;
    const clap_ostream_t stream{&buffer, &writeTo};
    if (!state_->save(plugin_, &stream))
        throw std::runtime_error("state not saved");
    return buffer.bytes;
}

bool ClapHost::loadState(const std::vector<std::uint8_t> &state)
{
    Buffer buffer{state, 0};
    const clap_istream_t stream{&buffer, &readFrom};
    // Returns the plugin's answer instead of throwing, so a test can check that bad state is
    // rejected.
    return state_->load(plugin_, &stream);
}

// The host offers only the GUI and timer extensions and returns null for anything else; the tables
// are static and shared by every instance.
const void *ClapHost::extension(const clap_host_t *, const char *id)
{
    static const clap_host_gui_t gui{nothing, requestResize, refuse, refuse, closed};
    static const clap_host_timer_support_t timers{registerTimer, unregisterTimer};
    if (std::strcmp(id, CLAP_EXT_GUI) == 0)
        return &gui;
    if (std::strcmp(id, CLAP_EXT_TIMER_SUPPORT) == 0)
        return &timers;
    return nullptr;
}

// Returns false once sent_ is full, so recording never reallocates. It records parameter values
// and gesture begin and end events; other types are accepted and dropped.
bool ClapHost::pushEvent(const clap_output_events_t *list, const clap_event_header_t *event)
{
    auto *host = static_cast<ClapHost *>(list->ctx);
    if (host->sent_.size() == host->sent_.capacity())
        return false;
    if (event->type == CLAP_EVENT_PARAM_VALUE) {
        const auto *value = reinterpret_cast<const clap_event_param_value_t *>(event);
        host->sent_.push_back({event->type, value->param_id, value->value});
    } else if (event->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || event->type == CLAP_EVENT_PARAM_GESTURE_END) {
        host->sent_.push_back({event->type, reinterpret_cast<const clap_event_param_gesture_t *>(event)->param_id, 0});
    }
    return true;
}

// Keeps the latest requested size and always agrees to it.
bool ClapHost::requestResize(const clap_host_t *host, std::uint32_t width, std::uint32_t height)
{
    static_cast<ClapHost *>(host->host_data)->requestedSize_ = {width, height};
    return true;
}

// Ids come in sequence from nextTimer_. The period is ignored, and timers fire only through
// tickTimers.
bool ClapHost::registerTimer(const clap_host_t *host, std::uint32_t, clap_id *id)
{
    auto *self = static_cast<ClapHost *>(host->host_data);
    *id = self->nextTimer_++;
    self->timers_.push_back(*id);
    return true;
}

bool ClapHost::unregisterTimer(const clap_host_t *host, clap_id id)
{
    auto &timers = static_cast<ClapHost *>(host->host_data)->timers_;
    timers.erase(std::remove(timers.begin(), timers.end(), id), timers.end());
    return true;
}

// Only an embedded X11 window is tried. If attaching or showing fails after create, the GUI is
// destroyed and gui_ cleared, so closeWindow has nothing left to do.
bool ClapHost::openWindow(unsigned long parent, double scale)
{
    gui_ = static_cast<const clap_plugin_gui_t *>(plugin_->get_extension(plugin_, CLAP_EXT_GUI));
    if (!gui_ || !gui_->is_api_supported(plugin_, CLAP_WINDOW_API_X11, false) ||
        !gui_->create(plugin_, CLAP_WINDOW_API_X11, false))
        return false;
    gui_->set_scale(plugin_, scale);
    clap_window_t window{};
    window.api = CLAP_WINDOW_API_X11;
    window.x11 = parent;
    if (!gui_->set_parent(plugin_, &window) || !gui_->show(plugin_)) {
        gui_->destroy(plugin_);
        gui_ = nullptr;
        return false;
    }
    return true;
}

void ClapHost::closeWindow()
{
    // Returns at once when no window is open, which lets the destructor always call it.
    if (!gui_)
        return;
    gui_->hide(plugin_);
    gui_->destroy(plugin_);
    gui_ = nullptr;
}

void ClapHost::tickTimers()
{
    const auto *support =
        static_cast<const clap_plugin_timer_support_t *>(plugin_->get_extension(plugin_, CLAP_EXT_TIMER_SUPPORT));
    // Iterates over a copy, so a timer callback that registers or unregisters timers cannot
    // disturb the loop.
    for (const clap_id id : std::vector<clap_id>(timers_))
        support->on_timer(plugin_, id);
}
