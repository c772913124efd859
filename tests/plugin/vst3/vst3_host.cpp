/*
 * Implements a small VST3 host for tests. It dlopens the plugin, finds the audio module class
 * through the factory, and creates the component, then queries it for the processor and the
 * controller. It enables one mono output bus and one event input bus. Host-side interfaces are
 * plain structs whose first member points to a static function table, so a struct's address can be
 * passed as the interface pointer. Tests queue note-ons and parameter changes with frames.
 * playUntil cuts playback into blocks, hands each block the items due in it, and appends the
 * output to recorded_.
 */
#include "vst3_host.h"

#include <travesty/bstream.h>
#include <travesty/host.h>
#include <travesty/message.h>
#include <travesty/view.h>

#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <stdexcept>

namespace {

// The host's side of the interfaces: each object starts with a pointer to
// its table of functions, which starts with the three of v3_funknown.
v3_result V3_API noInterface(void *, const v3_tuid, void **obj)
{
    *obj = nullptr;
    // The host's helper objects answer no interface queries and always clear the out pointer.
    return V3_NO_INTERFACE;
}
// Used for both ref and unref. These objects are owned by the host, on the stack or in HostSide,
// so the count stays at 1 and nothing is freed.
uint32_t V3_API oneReference(void *) { return 1; }

// One block's note events, which the plugin reads through count and get. add is refused because
// the list is only input.
struct EventList {
    struct Table {
        v3_funknown unknown;
        v3_event_list list;
    };
    static uint32_t V3_API count(void *self) { return static_cast<uint32_t>(static_cast<EventList *>(self)->events.size()); }
    // No range check: the plugin must pass an index below count().
    static v3_result V3_API get(void *self, int32_t index, v3_event *event)
    {
        *event = static_cast<EventList *>(self)->events[static_cast<std::size_t>(index)];
        return V3_OK;
    }
    static v3_result V3_API add(void *, v3_event *) { return V3_NOT_IMPLEMENTED; }
    // The function order must match the interface's layout, with funknown's three functions first
    // and then the list's.
    static constexpr Table kTable{{noInterface, oneReference, oneReference}, {count, get, add}};

    // As the first member, the table pointer sits at the object's address, which is where
    // v3_cpp_obj looks for it.
    const Table *table = &kTable;
    std::vector<v3_event> events;
};

// One parameter's changes within a block, as (sample offset, normalized value) points.
struct ValueQueue {
    struct Table {
        v3_funknown unknown;
        v3_param_value_queue queue;
    };
    static v3_param_id V3_API id(void *self) { return static_cast<ValueQueue *>(self)->param; }
    static int32_t V3_API count(void *self) { return static_cast<int32_t>(static_cast<ValueQueue *>(self)->points.size()); }
    static v3_result V3_API get(void *self, int32_t index, int32_t *offset, double *value)
    {
        const auto &point = static_cast<ValueQueue *>(self)->points[static_cast<std::size_t>(index)];
        *offset = point.first;
        *value = point.second;
        return V3_OK;
    }
    static v3_result V3_API add(void *, int32_t, double, int32_t *) { return V3_NOT_IMPLEMENTED; }
    static constexpr Table kTable{{noInterface, oneReference, oneReference}, {id, count, get, add}};

    const Table *table = &kTable;
    v3_param_id param = 0;
    std::vector<std::pair<int32_t, double>> points;
};

// The block's parameter changes, holding one ValueQueue per queued change.
struct ParameterChanges {
    struct Table {
        v3_funknown unknown;
        v3_param_changes changes;
    };
    static int32_t V3_API count(void *self)
    {
        return static_cast<int32_t>(static_cast<ParameterChanges *>(self)->queues.size());
    }
    static v3_param_value_queue **V3_API get(void *self, int32_t index)
    {
        auto &queue = static_cast<ParameterChanges *>(self)->queues[static_cast<std::size_t>(index)];
        // Returns the queue object's own address, which works because each ValueQueue starts with
        // its table pointer. The pointer stays valid only while `queues` is not resized.
        return reinterpret_cast<v3_param_value_queue **>(&queue);
    }
    static v3_param_value_queue **V3_API add(void *, v3_param_id *, int32_t *) { return nullptr; }
    static constexpr Table kTable{{noInterface, oneReference, oneReference}, {count, get, add}};

    const Table *table = &kTable;
    std::vector<ValueQueue> queues;
};

// An in-memory byte stream for component state. Reads advance `at`, writes always append, and
// seeking is refused.
struct Stream {
    struct Table {
        v3_funknown unknown;
        v3_bstream stream;
    };
    static v3_result V3_API read(void *self, void *buffer, int32_t size, int32_t *done)
    {
        auto *s = static_cast<Stream *>(self);
        // Copies at most what is left. For example, with 10 bytes and at = 8, a read of 4 copies 2
        // and reports 2 in `done`. `at` never passes the end, so the subtraction cannot wrap.
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->at);
        std::memcpy(buffer, s->bytes.data() + s->at, n);
        s->at += n;
        if (done)
            *done = static_cast<int32_t>(n);
        return V3_OK;
    }
    static v3_result V3_API write(void *self, void *buffer, int32_t size, int32_t *done)
    {
        auto *s = static_cast<Stream *>(self);
        const auto *bytes = static_cast<const std::uint8_t *>(buffer);
        s->bytes.insert(s->bytes.end(), bytes, bytes + size);
        if (done)
            *done = size;
        return V3_OK;
    }
    static v3_result V3_API seek(void *, int64_t, int32_t, int64_t *) { return V3_NOT_IMPLEMENTED; }
    static v3_result V3_API tell(void *self, int64_t *at)
    {
        *at = static_cast<int64_t>(static_cast<Stream *>(self)->at);
        return V3_OK;
    }
    static constexpr Table kTable{{noInterface, oneReference, oneReference}, {read, write, seek, tell}};

    const Table *table = &kTable;
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};

// Gives an object's address as an untyped pointer, which callers cast to the interface pointer
// type.
template <class Object> auto *asInterface(Object &object)
{
    return reinterpret_cast<void *>(&object);
}

// VST3 strings hold the basic plane, one character each.
std::string utf8(const int16_t *text)
{
    std::string out;
    // Each 16-bit unit becomes one to three UTF-8 bytes, and the loop stops at the zero
    // terminator.
    for (; *text; ++text) {
        const auto c = static_cast<std::uint16_t>(*text);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes cover 0x80 to 0x7FF. For example, 0xE9 becomes 0xC3 0xA9.
            out += static_cast<char>(0xc0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            // Three bytes cover the rest of the plane. For example, 0x20AC becomes 0xE2 0x82 0xAC.
            out += static_cast<char>(0xe0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

// Decodes UTF-8 into zero-terminated 16-bit units, taking the sequence length from the lead byte.
// For example, 0xC2 0xB0 gives (0x02 << 6) | 0x30 = 0xB0.
std::vector<int16_t> utf16(const std::string &text)
{
    std::vector<int16_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<std::uint8_t>(text[i]);
        const std::size_t bytes = c < 0x80 ? 1 : c < 0xe0 ? 2 : 3;
        std::uint32_t point = bytes == 1 ? c : bytes == 2 ? c & 0x1f : c & 0x0f;
        for (std::size_t k = 1; k < bytes; ++k)
            point = point << 6 | (static_cast<std::uint8_t>(text[i + k]) & 0x3f);
        out.push_back(static_cast<int16_t>(point));
        i += bytes;
    }
    out.push_back(0);
    return out;
}

// Turns a failed VST3 call into an exception that names the failing step.
void check(v3_result result, const char *what)
{
    if (result != V3_OK)
        throw std::runtime_error(std::string(what) + " failed");
}

// The messages the plugin's view and controller pass each other, made by
// the host application.
struct AttributeList {
    struct Table {
        v3_funknown unknown;
        v3_attribute_list list;
    };
    static AttributeList &of(void *self) { return *static_cast<AttributeList *>(self); }
    // Returns V3_INVALID_ARG and leaves *out untouched when the key is absent.
    template <class Value> static v3_result find(const std::map<std::string, Value> &values, const char *id, Value *out)
    {
        const auto found = values.find(id);
        if (found == values.end())
            return V3_INVALID_ARG;
        *out = found->second;
        return V3_OK;
    }
    static v3_result V3_API setInt(void *self, const char *id, int64_t value) { of(self).ints[id] = value; return V3_OK; }
    static v3_result V3_API getInt(void *self, const char *id, int64_t *value) { return find(of(self).ints, id, value); }
    static v3_result V3_API setFloat(void *self, const char *id, double value) { of(self).floats[id] = value; return V3_OK; }
    static v3_result V3_API getFloat(void *self, const char *id, double *value) { return find(of(self).floats, id, value); }
    // Copies the units up to the terminator and keeps a terminator of its own, so getString can
    // hand back a complete string.
    static v3_result V3_API setString(void *self, const char *id, const int16_t *text)
    {
        std::vector<int16_t> &kept = of(self).strings[id];
        kept.clear();
        for (; *text; ++text)
            kept.push_back(*text);
        kept.push_back(0);
        return V3_OK;
    }
    // `bytes` is the buffer size in bytes and must hold the terminator too. For example, "ab"
    // needs 3 units, which is 6 bytes. When the buffer is too small, nothing is written.
    static v3_result V3_API getString(void *self, const char *id, int16_t *text, uint32_t bytes)
    {
        std::vector<int16_t> kept;
        if (find(of(self).strings, id, &kept) != V3_OK || bytes < kept.size() * sizeof(int16_t))
            return V3_INVALID_ARG;
        std::memcpy(text, kept.data(), kept.size() * sizeof(int16_t));
        return V3_OK;
    }
    static v3_result V3_API setBinary(void *self, const char *id, const void *data, uint32_t size)
    {
        const auto *bytes = static_cast<const uint8_t *>(data);
        of(self).binaries[id].assign(bytes, bytes + size);
        return V3_OK;
    }
    // The pointer refers into the map's vector and stays valid until that key is set again or the
    // list is destroyed.
    static v3_result V3_API getBinary(void *self, const char *id, const void **data, uint32_t *size)
    {
        const auto found = of(self).binaries.find(id);
        if (found == of(self).binaries.end())
            return V3_INVALID_ARG;
        *data = found->second.data();
        *size = static_cast<uint32_t>(found->second.size());
        return V3_OK;
    }
    static constexpr Table kTable{{noInterface, oneReference, oneReference},
                                  {setInt, getInt, setFloat, getFloat, setString, getString, setBinary, getBinary}};

    const Table *table = &kTable;
    std::map<std::string, int64_t> ints;
    std::map<std::string, double> floats;
    std::map<std::string, std::vector<int16_t>> strings;
    std::map<std::string, std::vector<uint8_t>> binaries;
};

// A heap message made by createInstance. It starts with one reference for the caller and deletes
// itself when unref brings the count to zero.
struct Message {
    struct Table {
        v3_funknown unknown;
        v3_message message;
    };
    static Message &of(void *self) { return *static_cast<Message *>(self); }
    static uint32_t V3_API ref(void *self) { return ++of(self).references; }
    static uint32_t V3_API unref(void *self)
    {
        const uint32_t left = --of(self).references;
        if (left == 0)
            delete &of(self);
        return left;
    }
    static const char *V3_API id(void *self) { return of(self).name.c_str(); }
    static void V3_API setId(void *self, const char *id) { of(self).name = id; }
    static v3_attribute_list **V3_API attributes(void *self)
    {
        // Hands out the embedded list, which starts with its own table pointer, so no separate
        // object is made or counted.
        return reinterpret_cast<v3_attribute_list **>(&of(self).list);
    }
    static constexpr Table kTable{{noInterface, ref, unref}, {id, setId, attributes}};

    const Table *table = &kTable;
    std::atomic<uint32_t> references{1};
    std::string name;
    AttributeList list;
};

struct HostApplication {
    struct Table {
        v3_funknown unknown;
        v3_host_application application;
    };
    static v3_result V3_API name(void *, v3_str_128 name)
    {
        // The name is copied with its terminating zero into the plugin's 128-unit buffer.
        const char text[] = "quor-test-host";
        for (std::size_t i = 0; i < sizeof text; ++i)
            name[i] = text[i];
        return V3_OK;
    }
    // Only messages can be created. Any other interface gets null and V3_NO_INTERFACE, and the
    // caller owns the new Message through its count.
    static v3_result V3_API createInstance(void *, v3_tuid, v3_tuid iid, void **object)
    {
        if (!v3_tuid_match(iid, v3_message_iid)) {
            *object = nullptr;
            return V3_NO_INTERFACE;
        }
        *object = new Message;
        return V3_OK;
    }
    static v3_result V3_API query(void *self, const v3_tuid iid, void **object)
    {
        // The application answers only as itself. Every other interface is refused.
        const bool known = v3_tuid_match(iid, v3_host_application_iid) || v3_tuid_match(iid, v3_funknown_iid);
        *object = known ? self : nullptr;
        return known ? V3_OK : V3_NO_INTERFACE;
    }
    static constexpr Table kTable{{query, oneReference, oneReference}, {name, createInstance}};

    const Table *table = &kTable;
};

} // namespace

// What the host gives the plugin's controller and view: the application,
// the component handler, and the view's frame with its run loop.
struct Vst3Host::HostSide {
    // Records the controller's begin, perform and end calls in order, so tests can read the
    // gestures through edits(). restart is accepted and ignored.
    struct Handler {
        struct Table {
            v3_funknown unknown;
            v3_component_handler handler;
        };
        static HostSide &side(void *self) { return *static_cast<Handler *>(self)->owner; }
        static v3_result V3_API begin(void *self, v3_param_id id)
        {
            side(self).edits.push_back({Edit::begin, id, 0});
            return V3_OK;
        }
        static v3_result V3_API perform(void *self, v3_param_id id, double value)
        {
            side(self).edits.push_back({Edit::perform, id, value});
            return V3_OK;
        }
        static v3_result V3_API end(void *self, v3_param_id id)
        {
            side(self).edits.push_back({Edit::end, id, 0});
            return V3_OK;
        }
        static v3_result V3_API restart(void *, int32_t) { return V3_OK; }
        static constexpr Table kTable{{noInterface, oneReference, oneReference}, {begin, perform, end, restart}};
        const Table *table = &kTable;
        HostSide *owner;
    };
    // Accepts event handlers without keeping them. Timers are kept so tickTimers can fire them on
    // demand, and removeTimer drops every matching entry.
    struct RunLoop {
        struct Table {
            v3_funknown unknown;
            v3_run_loop loop;
        };
        static HostSide &side(void *self) { return *static_cast<RunLoop *>(self)->owner; }
        static v3_result V3_API addHandler(void *, v3_event_handler **, int) { return V3_OK; }
        static v3_result V3_API removeHandler(void *, v3_event_handler **) { return V3_OK; }
        static v3_result V3_API addTimer(void *self, v3_timer_handler **timer, uint64_t)
        {
            side(self).timers.push_back(timer);
            return V3_OK;
        }
        static v3_result V3_API removeTimer(void *self, v3_timer_handler **timer)
        {
            auto &timers = side(self).timers;
            timers.erase(std::remove(timers.begin(), timers.end(), timer), timers.end());
            return V3_OK;
        }
        static constexpr Table kTable{{noInterface, oneReference, oneReference},
                                      {addHandler, removeHandler, addTimer, removeTimer}};
        const Table *table = &kTable;
        HostSide *owner;
    };
    struct Frame {
        struct Table {
            v3_funknown unknown;
            v3_plugin_frame frame;
        };
        static HostSide &side(void *self) { return *static_cast<Frame *>(self)->owner; }
        // The only interface the frame gives out is the run loop, which is where the view
        // registers its timers.
        static v3_result V3_API query(void *self, const v3_tuid iid, void **object)
        {
            if (v3_tuid_match(iid, v3_run_loop_iid)) {
                *object = &side(self).runLoop;
                return V3_OK;
            }
            *object = nullptr;
            return V3_NO_INTERFACE;
        }
        // As hosts do: the view gets the size it asked for.
        static v3_result V3_API resize(void *self, v3_plugin_view **view, v3_view_rect *rect)
        {
            // Records the requested width and height, then confirms the size back to the view
            // through on_size.
            side(self).size = {rect->right - rect->left, rect->bottom - rect->top};
            return v3_cpp_obj(view)->on_size(view, rect);
        }
        static constexpr Table kTable{{query, oneReference, oneReference}, {resize}};
        const Table *table = &kTable;
        HostSide *owner;
    };

    HostApplication application;
    // Each helper gets its static table and a back-pointer to this HostSide, which its static
    // functions use to reach the shared edits, timers and size.
    Handler handler{&Handler::kTable, this};
    RunLoop runLoop{&RunLoop::kTable, this};
    Frame frame{&Frame::kTable, this};
    std::vector<Edit> edits;
    std::vector<v3_timer_handler **> timers;
    std::pair<int, int> size{0, 0};
};

Vst3Host::Vst3Host(const std::string &file, double rate, bool offline, std::int32_t blockFrames)
    : blockFrames_(blockFrames), offline_(offline), hostSide_(std::make_unique<HostSide>())
{
    library_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library_)
        throw std::runtime_error(dlerror());
    // ModuleEntry receives the library handle and must succeed before the factory is used.
    auto *moduleEntry = reinterpret_cast<bool (*)(void *)>(dlsym(library_, "ModuleEntry"));
    auto *getFactory = reinterpret_cast<void *(*)()>(dlsym(library_, "GetPluginFactory"));
    if (!moduleEntry || !getFactory || !moduleEntry(library_))
        throw std::runtime_error("no VST3 entry in " + file);
    auto **factory = static_cast<v3_plugin_factory **>(getFactory());
    v3_plugin_factory_2 **factory2 = nullptr;
    // The second factory is needed because its class info carries the category used to pick the
    // class.
    check(v3_cpp_obj_query_interface(factory, v3_plugin_factory_2_iid, &factory2), "the second factory");
    bool found = false;
    // The loop stops at the first class whose category is "Audio Module Class", leaving that
    // class's info, including its id, in classInfo_.
    for (int32_t i = 0; i < v3_cpp_obj(factory)->num_classes(factory) && !found; ++i) {
        check(v3_cpp_obj(factory2)->get_class_info_2(factory2, i, &classInfo_), "class info");
        found = std::strcmp(classInfo_.category, "Audio Module Class") == 0;
    }
    v3_cpp_obj_unref(factory2);
    if (!found)
        throw std::runtime_error("no audio module in " + file);
    check(v3_cpp_obj(factory)->create_instance(factory, classInfo_.class_id, v3_component_iid,
                                               reinterpret_cast<void **>(&component_)),
          "create_instance");
    v3_cpp_obj_unref(factory); // the instance lives on without it, as in any host
    auto *application = reinterpret_cast<v3_funknown **>(asInterface(hostSide_->application));
    // The component is initialized with the host application, through which the plugin can create
    // messages.
    check(v3_cpp_obj_initialize(component_, application), "initialize");
    // The processor and controller are queried from the component itself, so the plugin must
    // provide all three on one object. The destructor releases these references.
    check(v3_cpp_obj_query_interface(component_, v3_audio_processor_iid, &processor_), "the audio processor");
    check(v3_cpp_obj_query_interface(component_, v3_edit_controller_iid, &controller_), "the edit controller");
    v3_cpp_obj_initialize(controller_, application);
    // From here on, the controller's edits land in hostSide_->edits.
    v3_cpp_obj(controller_)->set_component_handler(
        controller_, reinterpret_cast<v3_component_handler **>(asInterface(hostSide_->handler)));

    // Processing is set up in offline or realtime mode with 32-bit samples, blockFrames_ as the
    // largest block, and the given rate. This must happen before the buses and the component are
    // activated.
    v3_process_setup setup{offline ? V3_OFFLINE : V3_REALTIME, V3_SAMPLE_32, blockFrames_, rate};
    check(v3_cpp_obj(processor_)->setup_processing(processor_, &setup), "setup_processing");
    check(v3_cpp_obj(component_)->activate_bus(component_, V3_AUDIO, V3_OUTPUT, 0, true), "activate_bus");
    check(v3_cpp_obj(component_)->activate_bus(component_, V3_EVENT, V3_INPUT, 0, true), "activate_bus");
    check(v3_cpp_obj(component_)->set_active(component_, true), "set_active");
    v3_cpp_obj(processor_)->set_processing(processor_, true);
    // block_ holds the largest block, and processBlock never asks for more frames than that.
    block_.resize(static_cast<std::size_t>(blockFrames_));
}

Vst3Host::~Vst3Host()
{
    // The view goes first. Then processing stops, the component is deactivated, the queried
    // references are released, and the component is terminated and released. The library is closed
    // last because the plugin's code lives in it.
    closeView();
    v3_cpp_obj(processor_)->set_processing(processor_, false);
    v3_cpp_obj(component_)->set_active(component_, false);
    v3_cpp_obj_unref(controller_);
    v3_cpp_obj_unref(processor_);
    v3_cpp_obj_terminate(component_);
    v3_cpp_obj_unref(component_);
    if (auto *moduleExit = reinterpret_cast<bool (*)()>(dlsym(library_, "ModuleExit")))
        moduleExit();
    dlclose(library_);
}

std::vector<Vst3Host::ParameterInfo> Vst3Host::parameters() const
{
    std::vector<ParameterInfo> list;
    const int32_t count = v3_cpp_obj(controller_)->get_parameter_count(controller_);
    for (int32_t i = 0; i < count; ++i) {
        v3_param_info info{};
        check(v3_cpp_obj(controller_)->get_parameter_info(controller_, i, &info), "get_parameter_info");
        // Titles and units arrive as 16-bit strings and are converted to UTF-8.
        list.push_back({info.param_id, utf8(info.title), utf8(info.units), info.step_count,
                        info.default_normalised_value, info.flags});
    }
    return list;
}

double Vst3Host::normalized(v3_param_id id) const
{
    return v3_cpp_obj(controller_)->get_parameter_normalised(controller_, id);
}

double Vst3Host::plainOf(v3_param_id id, double normalized) const
{
    return v3_cpp_obj(controller_)->normalised_parameter_to_plain(controller_, id, normalized);
}

double Vst3Host::normalizedOf(v3_param_id id, double plain) const
{
    return v3_cpp_obj(controller_)->plain_parameter_to_normalised(controller_, id, plain);
}

std::string Vst3Host::valueText(v3_param_id id, double normalized) const
{
    v3_str_128 text{};
    // Returns an empty string when the plugin cannot format the value.
    if (v3_cpp_obj(controller_)->get_parameter_string_for_value(controller_, id, normalized, text) != V3_OK)
        return {};
    return utf8(text);
}

std::optional<double> Vst3Host::normalizedOfText(v3_param_id id, const std::string &text) const
{
    std::vector<int16_t> input = utf16(text);
    double normalized = 0;
    // Returns nullopt when the plugin cannot parse the text.
    if (v3_cpp_obj(controller_)->get_parameter_value_for_string(controller_, id, input.data(), &normalized) != V3_OK)
        return std::nullopt;
    return normalized;
}

void Vst3Host::setParameter(std::size_t frame, v3_param_id id, double normalized)
{
    // Nothing reaches the plugin here: the change waits in pending_ until the block that contains
    // its frame.
    pending_.push_back({frame, true, id, normalized, 0, 0});
}

void Vst3Host::noteOn(std::size_t frame, float velocity, std::int16_t pitch)
{
    pending_.push_back({frame, false, 0, 0, velocity, pitch});
}

// Plays full blocks, with a shorter last one if needed. For example, with 64-frame blocks, going
// from 0 to frame 150 plays blocks of 64, 64 and 22 frames.
void Vst3Host::playUntil(std::size_t frame)
{
    while (recorded_.size() < frame)
        processBlock(static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(blockFrames_),
                                                                     frame - recorded_.size())));
}

void Vst3Host::processBlock(std::int32_t frames)
{
    const std::size_t start = recorded_.size();
    // The stable sort keeps the queue order of items at the same frame, so a parameter set before
    // a note at that frame still comes first.
    std::stable_sort(pending_.begin(), pending_.end(), [](const Timed &a, const Timed &b) { return a.frame < b.frame; });
    // `due` is the first item at or after this block's end. Everything before it goes into this
    // block.
    const auto due = std::find_if(pending_.begin(), pending_.end(), [&](const Timed &t) {
        return t.frame >= start + static_cast<std::size_t>(frames);
    });
    EventList events;
    ParameterChanges changes;
    for (auto it = pending_.begin(); it != due; ++it) {
        // An item queued for a frame that has already been played lands at offset 0 of the current
        // block.
        const auto offset = static_cast<int32_t>(std::max(it->frame, start) - start);
        if (it->isParameter) {
            // Each queued change gets a queue of its own with one point, even when the same
            // parameter changes twice in a block.
            ValueQueue queue;
            queue.param = it->id;
            queue.points.emplace_back(offset, it->value);
            changes.queues.push_back(queue);
        } else {
            v3_event event{};
            event.sample_offset = offset;
            event.type = V3_EVENT_NOTE_ON;
            event.note_on.pitch = it->pitch;
            event.note_on.velocity = it->velocity;
            // -1 marks a note without a note id.
            event.note_on.note_id = -1;
            events.events.push_back(event);
        }
    }
    pending_.erase(pending_.begin(), due);

    // A mono output: one channel writing into block_.
    float *channels[1] = {block_.data()};
    v3_audio_bus_buffers output{};
    output.num_channels = 1;
    output.channel_buffers_32 = channels;
    auto **eventList = reinterpret_cast<v3_event_list **>(asInterface(events));
    auto **parameterChanges = reinterpret_cast<v3_param_changes **>(asInterface(changes));
    ParameterChanges outputChanges; // the plugin reports none, but hosts always offer the list
    auto **outputParameterChanges = reinterpret_cast<v3_param_changes **>(asInterface(outputChanges));
    v3_process_data data{};
    data.process_mode = offline_ ? V3_OFFLINE : V3_REALTIME;
    data.symbolic_sample_size = V3_SAMPLE_32;
    data.nframes = frames;
    data.num_output_buses = 1;
    data.outputs = &output;
    data.input_params = parameterChanges;
    data.output_params = outputParameterChanges;
    data.input_events = eventList;
    // Allocations and blocking calls made inside process() are added to the counters.
    const v3_result result = counted([&] { return v3_cpp_obj(processor_)->process(processor_, &data); });
    check(result, "process");
    // Only the frames played are appended. The rest of block_ is left over from earlier blocks.
    recorded_.insert(recorded_.end(), block_.begin(), block_.begin() + frames);
}

std::vector<std::uint8_t> Vst3Host::saveState() const
{
    Stream stream;
    // The component writes its state into the in-memory stream, and those bytes are returned.
    check(v3_cpp_obj(component_)->get_state(component_, reinterpret_cast<v3_bstream **>(asInterface(stream))),
          "get_state");
    return stream.bytes;
}

// The same bytes go first to the component and then to the controller. `at` is reset in between
// because the component's reads advanced it. If the component refuses the state, the controller is
// never told.
bool Vst3Host::loadState(const std::vector<std::uint8_t> &state)
{
    Stream stream;
    stream.bytes = state;
    auto **bstream = reinterpret_cast<v3_bstream **>(asInterface(stream));
    if (v3_cpp_obj(component_)->set_state(component_, bstream) != V3_OK)
        return false;
    stream.at = 0;
    return v3_cpp_obj(controller_)->set_component_state(controller_, bstream) == V3_OK;
}

const std::vector<Vst3Host::Edit> &Vst3Host::edits() const { return hostSide_->edits; }

std::pair<int, int> Vst3Host::requestedSize() const { return hostSide_->size; }

bool Vst3Host::openView(unsigned long parent)
{
    // The frame is set before attaching so the view can find the run loop. `parent` is an X11
    // window id passed as the native handle.
    view_ = v3_cpp_obj(controller_)->create_view(controller_, "editor");
    if (!view_)
        return false;
    v3_cpp_obj(view_)->set_frame(view_, reinterpret_cast<v3_plugin_frame **>(asInterface(hostSide_->frame)));
    if (v3_cpp_obj(view_)->is_platform_type_supported(view_, V3_VIEW_PLATFORM_TYPE_X11) != V3_OK ||
        v3_cpp_obj(view_)->attached(view_, reinterpret_cast<void *>(parent), V3_VIEW_PLATFORM_TYPE_X11) != V3_OK) {
        // If X11 is unsupported or attaching fails, the view is released and view_ stays null, so
        // closeView has nothing to do.
        v3_cpp_obj_unref(view_);
        view_ = nullptr;
        return false;
    }
    return true;
}

void Vst3Host::closeView()
{
    if (!view_)
        return;
    // The view is removed before its reference is released. Without a view, the method returns at
    // once.
    v3_cpp_obj(view_)->removed(view_);
    v3_cpp_obj_unref(view_);
    view_ = nullptr;
}

void Vst3Host::tickTimers()
{
    // The loop runs over a copy, so a timer that adds or removes timers inside on_timer does not
    // disturb it.
    for (v3_timer_handler **timer : std::vector<v3_timer_handler **>(hostSide_->timers))
        v3_cpp_obj(timer)->on_timer(timer);
}
