// The bundle's factory presets as a host applies them: lilv's state restore
// sets the control ports, and the next note plays what `quor render --seed 1`
// makes of the bank's .bdf.
#include "plugin_session.h"
#include "quor_render_kick.h"
#include "urid_table.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace quor;

namespace {

constexpr std::size_t kKickFrames = 24978;

struct Restore {
    PluginSession *session;
    LV2_URID floatType;
    int portsSet = 0;
    bool allFloats = true;
};

// What jalv's set-value callback does: find the port by its symbol, take the value.
void setPortValue(const char *symbol, void *userData, const void *value, std::uint32_t size, std::uint32_t type)
{
    auto &restore = *static_cast<Restore *>(userData);
    if (type != restore.floatType || size != sizeof(float)) {
        restore.allFloats = false;
        return;
    }
    for (const ControlSpec &control : kControls) {
        if (control.name == symbol) {
            float v;
            std::memcpy(&v, value, sizeof v);
            restore.session->setControl(control.id, v);
            ++restore.portsSet;
        }
    }
}

struct BundlePresetRef {
    std::string uri;
    std::string label;
};

std::vector<BundlePresetRef> bundlePresets(PluginSession &session)
{
    LilvWorld *world = session.host.world();
    LilvNode *presetClass = lilv_new_uri(world, LV2_PRESETS__Preset);
    LilvNode *label = lilv_new_uri(world, LILV_NS_RDFS "label");
    LilvNodes *related = lilv_plugin_get_related(session.host.plugin(), presetClass);
    std::vector<BundlePresetRef> presets;
    LILV_FOREACH (nodes, i, related) {
        const LilvNode *preset = lilv_nodes_get(related, i);
        lilv_world_load_resource(world, preset);
        LilvNodes *labels = lilv_world_find_nodes(world, preset, label, nullptr);
        presets.push_back({lilv_node_as_uri(preset), labels ? lilv_node_as_string(lilv_nodes_get_first(labels)) : ""});
        lilv_nodes_free(labels);
    }
    lilv_nodes_free(related);
    lilv_node_free(label);
    lilv_node_free(presetClass);
    return presets;
}

// "club: Punchy A1" names bank/club/Punchy A1.bdf.
std::filesystem::path bankFileOf(const std::string &label)
{
    const auto colon = label.find(": ");
    if (colon == std::string::npos)
        return {};
    return std::filesystem::path(QUOR_BANK_SOURCE_DIR) / label.substr(0, colon) / (label.substr(colon + 2) + ".bdf");
}

} // namespace

TEST(PluginPresets, EveryBankPresetIsInTheBundleLabelledByItsFolder)
{
    PluginSession session;
    std::vector<std::string> labels;
    for (const BundlePresetRef &preset : bundlePresets(session)) {
        EXPECT_TRUE(std::filesystem::is_regular_file(bankFileOf(preset.label))) << preset.label;
        labels.push_back(preset.label);
    }
    std::size_t bankFiles = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(QUOR_BANK_SOURCE_DIR))
        bankFiles += entry.path().extension() == ".bdf";
    EXPECT_GE(labels.size(), 48u);
    EXPECT_EQ(labels.size(), bankFiles);
}

TEST(PluginPresets, RestoringAPresetThenANotePlaysQuorRenderOfItsBdf)
{
    PluginSession lister;
    const std::vector<BundlePresetRef> presets = bundlePresets(lister);
    ASSERT_GE(presets.size(), 48u);
    for (const BundlePresetRef &ref : presets) {
        SCOPED_TRACE(ref.label);
        const std::vector<float> expected = quorRenderFile(bankFileOf(ref.label));

        PluginSession session;
        // Ports away from the start first: a preset must set every one, not rely on the defaults.
        for (const ControlSpec &control : kControls)
            session.setControl(control.id, static_cast<float>(control.range.max));
        UridTable uris; // the state restore's, kept apart from the plugin's own
        LilvNode *uri = lilv_new_uri(session.host.world(), ref.uri.c_str());
        lilv_world_load_resource(session.host.world(), uri); // as a host does before applying it
        LilvState *state = lilv_state_new_from_world(session.host.world(), uris.feature(), uri);
        lilv_node_free(uri);
        ASSERT_NE(state, nullptr);
        Restore restore{&session, uris.map(LV2_ATOM__Float)};
        lilv_state_restore(state, nullptr, setPortValue, &restore, 0, nullptr);
        lilv_state_free(state);
        EXPECT_TRUE(restore.allFloats);
        EXPECT_EQ(restore.portsSet, static_cast<int>(kControlCount));

        constexpr std::size_t k = 1000 + 37; // after the worker's render is in
        session.noteOn(k);
        session.playUntil(k + kKickFrames);
        const std::vector<float> played(session.recorded().begin() + k, session.recorded().begin() + k + kKickFrames);
        EXPECT_TRUE(played == expected);
    }
}
