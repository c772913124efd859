/*
 * Checks the plugin's published description through lilv, as loaded by an Lv2Host at 44.1 kHz:
 * each control port's symbol, name, range and properties against kControls, the fixed indexes of
 * the tune and note-tracking ports, the MIDI input and the single audio output, the worker feature
 * and interface, and the rates at which it starts. The fixture's host is declared before world and
 * plugin, so it is built first and both are read from it. Node owns each lilv node a test creates
 * or receives and frees it at scope end.
 */
#include "lv2_host.h"
#include "plugin_description.h"
#include "quor_version.h"

#include <gtest/gtest.h>

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/midi/midi.h>
#include <lv2/units/units.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <limits>
#include <ostream>
#include <string>

using namespace quor;
using namespace quor::plugin;

namespace {

// Takes a node lilv hands over and frees it.
class Node {
public:
    // Takes ownership of a node returned by lilv; the pointer may be null, and text() then gives
    // "(none)".
    explicit Node(LilvNode *node) : node_(node) {}
    // Creates a URI node this wrapper then owns, so a class or property URI can be passed inline
    // as a temporary.
    Node(LilvWorld *world, const char *uri) : node_(lilv_new_uri(world, uri)) {}
    ~Node() { lilv_node_free(node_); }
    // Copying is deleted because two copies would each free the same node.
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;
    const LilvNode *get() const { return node_; }
    // A missing name or author shows as "(none)" in a failed expectation instead of being read
    // through a null pointer.
    std::string text() const { return node_ ? lilv_node_as_string(node_) : "(none)"; }
    float number() const { return lilv_node_as_float(node_); }

private:
    LilvNode *node_;
};

class PluginDescription : public testing::Test {
protected:
    bool portIs(const LilvPort *port, const char *classUri) const
    {
        // The temporary Node lives until the end of the full expression, so the class node stays
        // valid through the lilv_port_is_a call.
        return lilv_port_is_a(plugin, port, Node(world, classUri).get());
    }
    bool portHas(const LilvPort *port, const char *propertyUri) const
    {
        return lilv_port_has_property(plugin, port, Node(world, propertyUri).get());
    }
    // The one unit a control's port gives, or "(none)".
    std::string unitOf(ControlId id) const
    {
        const LilvPort *port = lilv_plugin_get_port_by_index(plugin, controlPort(id));
        LilvNodes *units = lilv_port_get_value(plugin, port, Node(world, LV2_UNITS__unit).get());
        // A port with no unit or with several gives "(none)", so a test expecting one unit fails
        // either way.
        const std::string unit = lilv_nodes_size(units) == 1 ? lilv_node_as_uri(lilv_nodes_get_first(units)) : "(none)";
        // The collection from lilv_port_get_value is owned here; unit already holds its own copy
        // of the string.
        lilv_nodes_free(units);
        return unit;
    }

    Lv2Host host{44100};
    LilvWorld *world = host.world();
    const LilvPlugin *plugin = host.plugin();
};

// A host lists the ports without the window's group boxes: the start
// click's controls name their group, as "Start Effect Enabled" does.
std::string portNameInAHost(const ControlSpec &control)
{
    if (control.id == ControlId::clickAmount || control.id == ControlId::clickDecay)
        return "Start Effect " + std::string(control.label);
    return std::string(control.label);
}

TEST_F(PluginDescription, HasOneControlPortPerControlAsTheTableDescribesIt)
{
    // ASSERT stops the test if the count differs, before any port is looked up by index.
    ASSERT_EQ(lilv_plugin_get_num_ports(plugin), kPortCount);
    for (const ControlSpec &control : kControls) {
        SCOPED_TRACE(std::string(control.name));
        const LilvPort *port = lilv_plugin_get_port_by_index(plugin, controlPort(control.id));
        ASSERT_NE(port, nullptr);
        // lilv_port_get_symbol returns a node the port keeps, so it is not wrapped;
        // lilv_port_get_name returns a new node, hence the Node on the next line.
        EXPECT_EQ(lilv_node_as_string(lilv_port_get_symbol(plugin, port)), control.name);
        EXPECT_EQ(Node(lilv_port_get_name(plugin, port)).text(), portNameInAHost(control));
        EXPECT_TRUE(portIs(port, LV2_CORE__InputPort));
        EXPECT_TRUE(portIs(port, LV2_CORE__ControlPort));

        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        lilv_port_get_range(plugin, port, &def, &min, &max);
        // Wrapped before the assertion so the range nodes are freed even when it returns early;
        // lilv leaves a pointer null when the port gives no such value.
        const Node defNode(def), minNode(min), maxNode(max);
        ASSERT_TRUE(def && min && max);
        // Exact float equality: the description's default, minimum and maximum must parse to the
        // very values in the table.
        EXPECT_EQ(defNode.number(), control.start);
        EXPECT_EQ(minNode.number(), control.range.min);
        EXPECT_EQ(maxNode.number(), control.range.max);

        // Every control, toggles included, is integer-stepped; only toggle-kind controls are also
        // marked toggled.
        EXPECT_TRUE(portHas(port, LV2_CORE__integer));
        EXPECT_EQ(portHas(port, LV2_CORE__toggled), control.kind == ControlKind::toggle);
    }
}

// Tune came last, so the ports before it keep the indexes hosts saved
// projects with.
TEST_F(PluginDescription, TuneIsTheLastPortInCentsAfterTheEarlierPorts)
{
    // Checking clickDecay at 20 as well means a port inserted anywhere before tune shifts one of
    // the two and fails here.
    EXPECT_EQ(controlPort(ControlId::clickDecay), 20u);
    EXPECT_EQ(controlPort(ControlId::tune), 21u);
    const LilvPort *tune = lilv_plugin_get_port_by_index(plugin, controlPort(ControlId::tune));
    ASSERT_NE(tune, nullptr);
    EXPECT_EQ(lilv_node_as_string(lilv_port_get_symbol(plugin, tune)), std::string("tune"));
    EXPECT_EQ(unitOf(ControlId::tune), LV2_UNITS__cent);
}

// The phase is an angle of 0 to 360.
TEST_F(PluginDescription, PhaseIsInDegrees)
{
    // Checks the table's maximum together with the port's unit, so range and unit stay in
    // agreement.
    EXPECT_EQ(controlSpec(ControlId::phase).range.max, 360);
    EXPECT_EQ(unitOf(ControlId::phase), LV2_UNITS__degree);
}

// Hosts list the plugin under its maintainer (Ardour shows "Unknown"
// without one).
TEST_F(PluginDescription, NamesItsMaintainer)
{
    EXPECT_EQ(Node(lilv_plugin_get_author_name(plugin)).text(), quor::kMaintainerName);
    // The email comes back as a mailto URI, so the prefix is added to the plain address.
    EXPECT_EQ(Node(lilv_plugin_get_author_email(plugin)).text(), "mailto:" + std::string(quor::kMaintainerMail));
    EXPECT_EQ(Node(lilv_plugin_get_author_homepage(plugin)).text(), quor::kHomePage);
}

// Note Tracking is the plugin's own switch, not a control of a preset: it
// comes after every control port, off unless a host turns it on.
TEST_F(PluginDescription, NoteTrackingIsAToggleAfterTheControlPortsAndOffByDefault)
{
    // With tune at 21, these make note tracking the last of the 23 ports.
    EXPECT_EQ(kNoteTrackingPort, 22u);
    EXPECT_EQ(kPortCount, 23u);
    const LilvPort *tracking = lilv_plugin_get_port_by_index(plugin, kNoteTrackingPort);
    ASSERT_NE(tracking, nullptr);
    EXPECT_TRUE(portIs(tracking, LV2_CORE__InputPort));
    EXPECT_TRUE(portIs(tracking, LV2_CORE__ControlPort));
    EXPECT_EQ(lilv_node_as_string(lilv_port_get_symbol(plugin, tracking)), std::string("noteTracking"));
    // Nodes here are freed by hand: the name and the three range nodes are each owned by the
    // caller.
    LilvNode *name = lilv_port_get_name(plugin, tracking);
    EXPECT_EQ(lilv_node_as_string(name), std::string("Note Tracking"));
    lilv_node_free(name);
    EXPECT_TRUE(lilv_port_has_property(plugin, tracking, Node(world, LV2_CORE__toggled).get()));
    LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
    lilv_port_get_range(plugin, tracking, &def, &min, &max);
    EXPECT_EQ(lilv_node_as_float(def), 0.0f);
    EXPECT_EQ(lilv_node_as_float(min), 0.0f);
    EXPECT_EQ(lilv_node_as_float(max), 1.0f);
    lilv_node_free(def);
    lilv_node_free(min);
    lilv_node_free(max);
}

TEST_F(PluginDescription, IsAnInstrumentThatTakesMidiAndGivesOneMonoAudioOutput)
{
    const LilvPort *midi = lilv_plugin_get_port_by_index(plugin, kMidiInPort);
    EXPECT_TRUE(portIs(midi, LV2_CORE__InputPort));
    EXPECT_TRUE(portIs(midi, LV2_ATOM__AtomPort));
    // Declaring support for MIDI events on the atom port is what lets a host route notes to it.
    EXPECT_TRUE(lilv_port_supports_event(plugin, midi, Node(world, LV2_MIDI__MidiEvent).get()));

    const LilvPort *out = lilv_plugin_get_port_by_index(plugin, kAudioOutPort);
    EXPECT_TRUE(portIs(out, LV2_CORE__OutputPort));
    EXPECT_TRUE(portIs(out, LV2_CORE__AudioPort));
    // Counting audio ports with no direction filter confirms the output is the only one: mono,
    // with no audio input.
    EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, Node(world, LV2_CORE__AudioPort).get(), nullptr), 1u);
    // Asks the world whether the plugin's URI has rdf:type lv2:InstrumentPlugin.
    EXPECT_TRUE(lilv_world_ask(world, lilv_plugin_get_uri(plugin), Node(world, LILV_NS_RDF "type").get(),
                               Node(world, LV2_CORE__InstrumentPlugin).get()));
}

TEST_F(PluginDescription, DeclaresTheWorkerItNeeds)
{
    const Node schedule(world, LV2_WORKER__schedule);
    const Node map(world, LV2_URID__map);
    // The schedule and map features must be listed as required, not optional, and the worker
    // interface must be exposed as extension data.
    LilvNodes *required = lilv_plugin_get_required_features(plugin);
    EXPECT_TRUE(lilv_nodes_contains(required, schedule.get()));
    EXPECT_TRUE(lilv_nodes_contains(required, map.get()));
    lilv_nodes_free(required);
    EXPECT_TRUE(lilv_plugin_has_extension_data(plugin, Node(world, LV2_WORKER__interface).get()));
}

TEST(PluginInstantiation, RefusesAHostWithoutAWorker)
{
    // The same rate starts with the default worker and fails with Worker::none, so the missing
    // worker alone causes the refusal.
    EXPECT_TRUE(Lv2Host(44100).instantiated());
    EXPECT_FALSE(Lv2Host(44100, Lv2Host::Worker::none).instantiated());
}

// One start attempt: the rate handed to the host and whether the plugin should run at it; PrintTo
// makes gtest show the case name instead of raw bytes.
struct RateCase {
    std::string name;
    double rate;
    bool runs;
    friend void PrintTo(const RateCase &c, std::ostream *out) { *out << c.name; }
};

class SampleRates : public testing::TestWithParam<RateCase> {};

// Outside 8 kHz to 768 kHz the plugin refuses to start and says why in the
// host's log, rather than run at a wrapped rate or take gigabytes.
TEST_P(SampleRates, RunOnlyFrom8kTo768kHz)
{
    const Lv2Host host(GetParam().rate);
    EXPECT_EQ(host.instantiated(), GetParam().runs);
    if (GetParam().runs) {
        EXPECT_TRUE(host.logged().empty());
    } else {
        // A refusal must log exactly one message; rfind at position 0 tests that it begins with
        // the error prefix.
        ASSERT_EQ(host.logged().size(), 1u);
        EXPECT_EQ(host.logged()[0].rfind("error: Quor: cannot run at ", 0), 0u) << host.logged()[0];
        EXPECT_NE(host.logged()[0].find("8000 Hz to 768000 Hz"), std::string::npos) << host.logged()[0];
    }
}

// Cases sit just outside both limits, then go to values that are not rates at all or do not fit in
// 32 bits; the name lambda gives each instance its readable name.
INSTANTIATE_TEST_SUITE_P(
    Rates, SampleRates,
    testing::Values(RateCase{"Lowest", 8000, true}, RateCase{"Highest", 768000, true},
                    RateCase{"BelowLowest", 7999.4, false}, RateCase{"AboveHighest", 768000.5, false},
                    RateCase{"Zero", 0, false}, RateCase{"Negative", -44100, false},
                    RateCase{"LargestInt", 2147483647.0, false},
                    // Would wrap to 44,100 Hz in 32 bits.
                    RateCase{"WrapsTo44k", 4295011396.0, false}, RateCase{"TwoTo32", 4294967296.0, false},
                    RateCase{"NotANumber", std::numeric_limits<double>::quiet_NaN(), false},
                    RateCase{"Infinite", std::numeric_limits<double>::infinity(), false}),
    [](const auto &info) { return info.param.name; });

} // namespace
