/*
 * Writes the bundle's manifest and the plugin's description as Turtle. The description holds two
 * unit definitions, the MIDI input, the audio output, one control port for each kControls entry,
 * the note-tracking port and the UI. Port indexes come from the plugin description's constants and
 * controlPort, so the text follows the binary's own port layout. The manifest also lists the
 * presets through presetManifestEntries.
 */
#include "bundle_turtle.h"

#include "plugin_description.h"
#include "quor_version.h"

#include <sstream>
#include <string>
#include <string_view>

namespace quor::plugin {

namespace {

constexpr std::string_view kPrefixes = R"(@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .
@prefix doap:  <http://usefulinc.com/ns/doap#> .
@prefix foaf:  <http://xmlns.com/foaf/0.1/> .
@prefix log:   <http://lv2plug.in/ns/ext/log#> .
@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .
@prefix midi:  <http://lv2plug.in/ns/ext/midi#> .
@prefix opts:  <http://lv2plug.in/ns/ext/options#> .
@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .
@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .
@prefix units: <http://lv2plug.in/ns/extensions/units#> .
@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .
@prefix work:  <http://lv2plug.in/ns/ext/worker#> .

)";

struct Unit {
    std::string_view fragment; // of the plugin's URI
    std::string_view label;
    std::string_view symbol;
};
// Each fragment is appended to the plugin's URI after '#' to name the unit.
constexpr Unit kRenderSamples{"renderSamples", "samples at 44.1 kHz", "smp"};
constexpr Unit kTensOfRenderSamples{"tensOfRenderSamples", "tens of samples at 44.1 kHz", "x10 smp"};

// Units exist for few positions: the segment ends count samples of the
// 44.1 kHz render (the end one in tens); the phase counts degrees and Tune
// cents, units LV2 defines itself.
std::string unitOf(ControlId id)
{
    // Builds for example "<URI#renderSamples>", with the plugin's URI in place of URI. An empty
    // result means no unit, and writeControlPort then leaves out the units:unit line.
    auto own = [](const Unit &unit) { return "<" + std::string(kUri) + "#" + std::string(unit.fragment) + ">"; };
    switch (id) {
    case ControlId::startSegmentEnd:
    case ControlId::middleSegmentEnd:
        return own(kRenderSamples);
    case ControlId::endSegmentEnd:
        return own(kTensOfRenderSamples);
    case ControlId::phase:
        return "units:degree";
    case ControlId::tune:
        return "units:cent";
    default:
        return {};
    }
}

void writeUnitDefinitions(std::ostream &out)
{
    // units:render gives a host the format string for showing a value, for example "%f smp".
    for (const Unit *unit : {&kRenderSamples, &kTensOfRenderSamples})
        out << "<" << kUri << "#" << unit->fragment << ">\n"
            << "    a units:Unit ;\n"
            << "    rdfs:label \"" << unit->label << "\" ;\n"
            << "    units:symbol \"" << unit->symbol << "\" ;\n"
            << "    units:render \"%f " << unit->symbol << "\" .\n\n";
}

// A host lists the ports without the window's group boxes, so the start
// click's controls carry their group's name.
std::string_view portName(const ControlSpec &control)
{
    switch (control.id) {
    case ControlId::clickAmount:
        return "Start Effect Amount";
    case ControlId::clickDecay:
        return "Start Effect Decay Rate";
    default:
        return control.label;
    }
}

void writeControlPort(std::ostream &out, const ControlSpec &control)
{
    // Every control is declared an integer port. The default, minimum and maximum are streamed
    // exactly as the spec holds them.
    out << "        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << controlPort(control.id) << " ;\n"
        << "        lv2:symbol \"" << control.name << "\" ;\n"
        << "        lv2:name \"" << portName(control) << "\" ;\n"
        << "        lv2:default " << control.start << " ;\n"
        << "        lv2:minimum " << control.range.min << " ;\n"
        << "        lv2:maximum " << control.range.max << " ;\n"
        << "        lv2:portProperty lv2:integer";
    // Toggles also get lv2:toggled, so a host can show them as switches.
    if (control.kind == ControlKind::toggle)
        out << " , lv2:toggled";
    if (const std::string unit = unitOf(control.id); !unit.empty())
        out << " ;\n        units:unit " << unit;
    // The port's blank node is left open here; the caller closes it with "] , [" or "] .".
    out << "\n";
}

// The window needs the host's window to embed into and its idle calls to
// talk to the editor; it plays notes through the MIDI input port.
void writeUi(std::ostream &out)
{
    // A host that cannot supply parent, idleInterface and urid:map is told not to load the UI. The
    // optional features are used only when they are offered.
    out << "<" << kUiUri << ">\n"
        << "    a ui:X11UI ;\n"
        << "    ui:binary <" << kUiBinaryName << "> ;\n"
        << "    lv2:requiredFeature ui:parent , ui:idleInterface , urid:map ;\n"
        << "    lv2:optionalFeature ui:resize , ui:touch , log:log , opts:options ;\n"
        << "    lv2:extensionData ui:idleInterface .\n";
}

} // namespace

std::string manifestTurtle(std::span<const BundlePreset> presets)
{
    std::ostringstream out;
    // The manifest names the plugin and its binary, points at the description file, then appends
    // one entry per preset.
    out << "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n"
        << "<" << kUri << ">\n"
        << "    a lv2:Plugin , lv2:InstrumentPlugin ;\n"
        << "    lv2:binary <" << kBinaryName << "> ;\n"
        << "    rdfs:seeAlso <" << kDescriptionFile << "> .\n"
        << presetManifestEntries(presets);
    return out.str();
}

std::string pluginTurtle()
{
    std::ostringstream out;
    // The unit definitions come before the plugin, which refers to them through units:unit.
    out << kPrefixes;
    writeUnitDefinitions(out);
    out << "<" << kUri << ">\n"
        << "    a lv2:Plugin , lv2:InstrumentPlugin , doap:Project ;\n"
        << "    doap:name \"Quor\" ;\n"
        << "    doap:maintainer [\n"
        << "        a foaf:Person ;\n"
        << "        foaf:name \"" << quor::kMaintainerName << "\" ;\n"
        << "        foaf:mbox <mailto:" << quor::kMaintainerMail << "> ;\n"
        << "        foaf:homepage <" << quor::kHomePage << ">\n"
        << "    ] ;\n"
        << "    rdfs:comment \"A kick-drum synthesizer: every note plays the kick its controls describe, "
           "exactly as quor render renders it.\" ;\n"
        << "    lv2:minorVersion " << kVersionMinor << " ;\n"
        << "    lv2:microVersion " << kVersionPatch << " ;\n"
        << "    lv2:requiredFeature urid:map , work:schedule ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable , log:log ;\n"
        << "    lv2:extensionData work:interface ;\n"
        << "    ui:ui <" << kUiUri << "> ;\n"
        << "    lv2:port [\n"
        << "        a lv2:InputPort , atom:AtomPort ;\n"
        << "        atom:bufferType atom:Sequence ;\n"
        << "        atom:supports midi:MidiEvent ;\n"
        << "        lv2:designation lv2:control ;\n"
        << "        lv2:index " << kMidiInPort << " ;\n"
        << "        lv2:symbol \"midi_in\" ;\n"
        << "        lv2:name \"MIDI In\"\n"
        << "    ] , [\n"
        << "        a lv2:OutputPort , lv2:AudioPort ;\n"
        << "        lv2:index " << kAudioOutPort << " ;\n"
        << "        lv2:symbol \"out\" ;\n"
        << "        lv2:name \"Out\"\n";
    // Each control's node opens by closing the node before it, which is the audio output's node
    // for the first control.
    for (const ControlSpec &control : kControls) {
        out << "    ] , [\n";
        writeControlPort(out, control);
    }
    // Closes the last control's node. The note-tracking port is written here because it has no
    // entry in kControls.
    out << "    ] , [\n"
        << "        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << kNoteTrackingPort << " ;\n"
        << "        lv2:symbol \"noteTracking\" ;\n"
        << "        lv2:name \"Note Tracking\" ;\n"
        << "        lv2:default 0 ;\n"
        << "        lv2:minimum 0 ;\n"
        << "        lv2:maximum 1 ;\n"
        << "        lv2:portProperty lv2:integer , lv2:toggled\n"
        << "    ] .\n\n";
    // The UI's description follows the plugin's final period as a statement of its own.
    writeUi(out);
    return out.str();
}

} // namespace quor::plugin
