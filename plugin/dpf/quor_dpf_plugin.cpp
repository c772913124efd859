// Quor as a DPF instrument, for VST3 and CLAP hosts: the LV2 plugin's own
// code plays the notes, fed from the host's parameters and MIDI, with a
// render thread of its own for the worker an LV2 host would give it.
#include "DistrhoPlugin.hpp"

#include "factory_programs.h"
#include "plugin_description.h"
#include "plugin_parameters.h"
#include "port_positions.h"
#include "quor_plugin.h"
#include "quor_version.h"
#include "render_thread.h"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

START_NAMESPACE_DISTRHO

namespace {

using quor::ControlId;
using quor::kControls;
namespace core = quor::plugin;
namespace dpf = quor::plugin::dpf;

// The plugin maps only these two; any other URI gets an ID of its own too.
enum Urid : LV2_URID { kMidiEventUrid = 1, kSequenceUrid, kOtherUrid };

// Only the two types the plugin must tell apart get distinct IDs; every other URI shares
// kOtherUrid, so no table or allocation is needed.
LV2_URID mapUri(LV2_URID_Map_Handle, const char *uri)
{
    if (std::strcmp(uri, LV2_MIDI__MidiEvent) == 0)
        return kMidiEventUrid;
    if (std::strcmp(uri, LV2_ATOM__Sequence) == 0)
        return kSequenceUrid;
    return kOtherUrid;
}

// DPF's String takes a C string, and a view need not be terminated, so it is copied into a
// std::string first.
String textOf(std::string_view text) { return String(std::string(text).c_str()); }

class QuorDpfPlugin : public Plugin {
public:
    // The program count comes from the generated factory bank: each entry becomes one host
    // program.
    QuorDpfPlugin()
        : Plugin(dpf::kParameterCount, static_cast<uint32_t>(dpf::factoryPrograms().size()), 0)
    {
        // ports_ is indexed by control ID here and by parameter index elsewhere; the two agree
        // only while the table lists the controls in ID order.
        for (const quor::ControlSpec &control : kControls)
            ports_[static_cast<std::size_t>(control.id)] = static_cast<float>(control.start);
        // Builds the LV2 plugin at the rate DPF reports now; sampleRateChanged rebuilds it when
        // that rate changes.
        build(getSampleRate());
    }

    // The render thread must not outlive the plugin it renders for.
    ~QuorDpfPlugin() override { renders_.finishPending(); }

protected:
    const char *getLabel() const override { return "Quor"; }
    const char *getDescription() const override
    {
        return "A kick-drum synthesizer: every note plays the kick its controls describe, exactly as quor "
               "render renders it.";
    }
    const char *getMaker() const override { return "Quor"; }
    const char *getHomePage() const override { return "https://quor.github.io"; }
    const char *getLicense() const override { return "MIT"; }
    uint32_t getVersion() const override
    {
        return d_version(quor::kVersionMajor, quor::kVersionMinor, quor::kVersionPatch);
    }
    // The VST3 class IDs derive from it: never change it.
    int64_t getUniqueId() const override { return d_cconst('Q', 'u', 'o', 'r'); }

    void initAudioPort(bool input, uint32_t index, AudioPort &port) override
    {
        Plugin::initAudioPort(input, index, port);
        port.name = "Out";
        port.symbol = "out";
    }

    // Every parameter is an automatable integer; the switches and Note Tracking are boolean as
    // well. Note Tracking has no entry in kControls, so it returns before the table is indexed.
    void initParameter(uint32_t index, Parameter &parameter) override
    {
        parameter.hints = kParameterIsAutomatable | kParameterIsInteger;
        if (index == dpf::kNoteTrackingParameter) {
            parameter.hints |= kParameterIsBoolean;
            parameter.name = "Note Tracking";
            parameter.symbol = "noteTracking";
            parameter.ranges = ParameterRanges(0.0f, 0.0f, 1.0f);
            return;
        }
        const quor::ControlSpec &control = kControls[index];
        if (control.kind == quor::ControlKind::toggle)
            parameter.hints |= kParameterIsBoolean;
        const std::string_view name = dpf::parameterName(control.id);
        parameter.name = textOf(name);
        parameter.symbol = textOf(control.name);
        const std::string_view unit = dpf::parameterUnit(control.id);
        parameter.unit = textOf(unit);
        // For a reversed control the reflection swaps the ends, so min and max are taken
        // explicitly: a range 0..100 with start 80 becomes default 20, range 0..100.
        const float ends[2] = {dpf::parameterOfPosition(control.id, static_cast<float>(control.range.min)),
                               dpf::parameterOfPosition(control.id, static_cast<float>(control.range.max))};
        parameter.ranges = ParameterRanges(dpf::parameterOfPosition(control.id, static_cast<float>(control.start)),
                                           std::min(ends[0], ends[1]), std::max(ends[0], ends[1]));
    }

    void initProgramName(uint32_t index, String &name) override { name = dpf::factoryPrograms()[index].name; }

    // Ports hold positions; the host sees them reflected into parameter values, the reverse of
    // setParameterValue.
    float getParameterValue(uint32_t index) const override
    {
        if (index == dpf::kNoteTrackingParameter)
            return noteTracking_;
        const ControlId id = kControls[index].id;
        return dpf::parameterOfPosition(id, ports_[index]);
    }

    // Note Tracking snaps to 0 or 1 at the midpoint; indices past it are ignored.
    void setParameterValue(uint32_t index, float value) override
    {
        if (index == dpf::kNoteTrackingParameter)
            noteTracking_ = value > 0.5f ? 1.0f : 0.0f;
        else if (index < dpf::kNoteTrackingParameter)
            ports_[index] = dpf::positionOfParameter(kControls[index].id, value);
    }

    // The window's texts, for the other controls where they are now.
    bool getParameterValueText(uint32_t index, float value, char *text, uint32_t size) override
    {
        // The text for a tentative value depends on the other controls' current positions, read
        // from ports_; an empty text means the window shows no number for this parameter, so none
        // is offered.
        const std::string shown = dpf::parameterText(index, value, core::positionsOfPortValues(ports_));
        if (shown.empty())
            return false;
        // snprintf cuts the text to the host's buffer and terminates it when the size is nonzero.
        std::snprintf(text, size, "%s", shown.c_str());
        return true;
    }

    bool getParameterValueOfText(uint32_t index, const char *text, float &value) override
    {
        // On a text that does not read back exactly, value is left untouched and false is
        // returned.
        const auto read = dpf::parameterOfText(index, text, core::positionsOfPortValues(ports_));
        if (read)
            value = *read;
        return read.has_value();
    }

    // Unknown indices are ignored. Only the controls' ports are set, with positions stored as they
    // are, unreflected; Note Tracking keeps its value.
    void loadProgram(uint32_t index) override
    {
        const auto programs = dpf::factoryPrograms();
        if (index >= programs.size())
            return;
        for (std::size_t i = 0; i < quor::kControlCount; ++i)
            ports_[i] = static_cast<float>(programs[index].positions[i]);
    }

    void activate() override { plugin_->activate(); }

    void sampleRateChanged(double rate) override
    {
        // Called while inactive: the old plugin's renders end before it goes.
        renders_.finishPending();
        // The new plugin is connected to the same members, so positions and Note Tracking survive
        // the rebuild.
        build(rate);
    }

    // The order matters: the offline flag first, so a switch to offline drains the renders in
    // flight; then the replies that arrived, so finished renders take effect in this block; then
    // the MIDI, and the output buffer is reconnected because the host may pass a different one
    // each block.
    void run(const float **, float **outputs, uint32_t frames, const MidiEvent *midiEvents,
             uint32_t midiEventCount) override
    {
        renders_.setOffline(isOffline());
        renders_.deliverReplies();
        fillMidiSequence(midiEvents, midiEventCount, frames);
        plugin_->connect(core::kAudioOutPort, outputs[0]);
        plugin_->run(frames);
    }

private:
    // The whole atom sequence for one block; events that do not fit are dropped from the end of
    // the block's list.
    static constexpr std::size_t kSequenceBytes = 64 * 1024;

    // The render thread is detached before the assignment destroys the old plugin and is pointed
    // at the new one only once it exists. Callers drain pending renders first, which serve
    // requires. Ports, Note Tracking and the sequence buffer are members, so their addresses stay
    // fixed across rebuilds.
    void build(double rate)
    {
        renders_.serve(nullptr);
        plugin_ = std::make_unique<core::QuorPlugin>(static_cast<int>(rate), map_, renders_.schedule());
        renders_.serve(plugin_.get());
        for (std::size_t i = 0; i < quor::kControlCount; ++i)
            plugin_->connect(core::kFirstControlPort + static_cast<uint32_t>(i), &ports_[i]);
        plugin_->connect(core::kNoteTrackingPort, &noteTracking_);
        plugin_->connect(core::kMidiInPort, sequence_.data());
    }

    // The host's MIDI as the LV2 plugin reads it: an atom sequence.
    void fillMidiSequence(const MidiEvent *events, uint32_t count, uint32_t frames)
    {
        // The header is written again each block: sequence type and unit 0, which the LV2 atom
        // spec reads as frame times; clearing then empties the body so only this block's events
        // remain.
        auto *sequence = reinterpret_cast<LV2_Atom_Sequence *>(sequence_.data());
        sequence->atom.type = kSequenceUrid;
        sequence->body.unit = 0;
        sequence->body.pad = 0;
        lv2_atom_sequence_clear(sequence);
        // The append helper is given the room for the body, which is the buffer minus the atom
        // header.
        const uint32_t capacity = kSequenceBytes - sizeof(LV2_Atom);
        for (uint32_t i = 0; i < count; ++i) {
            const MidiEvent &event = events[i];
            if (event.size > MidiEvent::kDataSize)
                continue; // SysEx: never a note-on
            struct {
                LV2_Atom_Event head;
                uint8_t data[MidiEvent::kDataSize];
            } atom{};
            // Clamped to at most the block's length: an event at frame 600 in a 512-frame block is
            // placed at 512.
            atom.head.time.frames = std::min(event.frame, frames);
            atom.head.body.type = kMidiEventUrid;
            atom.head.body.size = event.size;
            std::memcpy(atom.data, event.data, event.size);
            // Appending fails once the buffer is full; the remaining events of the block are
            // dropped.
            if (!lv2_atom_sequence_append_event(sequence, capacity, &atom.head))
                break;
        }
    }

    // The handle is unused: mapUri keeps no state.
    LV2_URID_Map map_{nullptr, &mapUri};
    std::array<float, quor::kControlCount> ports_{};
    float noteTracking_ = 0.0f;
    // Atoms are 64-bit aligned: the events in it hold 64-bit times.
    alignas(LV2_Atom_Event) std::array<uint8_t, kSequenceBytes> sequence_{};
    // Declared before plugin_, so plugin_ is destroyed first while the thread still exists; the
    // destructor's finishPending has drained the renders before either goes.
    dpf::RenderThread renders_;
    std::unique_ptr<core::QuorPlugin> plugin_;

    DISTRHO_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(QuorDpfPlugin)
};

} // namespace

// The instance DPF creates owns its render thread and its LV2 plugin.
Plugin *createPlugin() { return new QuorDpfPlugin(); }

END_NAMESPACE_DISTRHO
