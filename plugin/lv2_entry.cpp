// The LV2 C interface: forwards the host's calls to QuorPlugin.
#include "plugin_description.h"
#include "quor_plugin.h"

#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/log/logger.h>

#include <cmath>
#include <cstring>
#include <exception>

namespace {

using quor::plugin::QuorPlugin;

QuorPlugin *self(LV2_Handle handle) { return static_cast<QuorPlugin *>(handle); }

template <typename Feature>
Feature *findFeature(const LV2_Feature *const *features, const char *uri)
{
    for (; features && *features; ++features)
        if (std::strcmp((*features)->URI, uri) == 0)
            return static_cast<Feature *>((*features)->data);
    return nullptr;
}

LV2_Handle instantiate(const LV2_Descriptor *, double rate, const char *, const LV2_Feature *const *features)
{
    auto *map = findFeature<LV2_URID_Map>(features, LV2_URID__map);
    // Without the host's log, messages go to the standard error.
    LV2_Log_Logger logger{};
    lv2_log_logger_init(&logger, map, findFeature<LV2_Log_Log>(features, LV2_LOG__log));
    // Renders take milliseconds: without a worker thread they would have to
    // run in run(), so the worker is required.
    const auto *schedule = findFeature<LV2_Worker_Schedule>(features, LV2_WORKER__schedule);
    if (!map || !schedule) {
        lv2_log_error(&logger, "Quor: the host gives no %s\n", map ? "worker thread" : "URID map");
        return nullptr;
    }
    // Checked before rounding, so no rate wraps into the range.
    if (!(rate >= quor::plugin::kMinRate && rate <= quor::plugin::kMaxRate)) {
        lv2_log_error(&logger, "Quor: cannot run at %.0f Hz; it runs at %.0f Hz to %.0f Hz\n", rate,
                      quor::plugin::kMinRate, quor::plugin::kMaxRate);
        return nullptr;
    }
    try {
        return new QuorPlugin(static_cast<int>(std::lround(rate)), *map, *schedule);
    } catch (const std::exception &e) {
        lv2_log_error(&logger, "Quor: cannot start: %s\n", e.what());
    } catch (...) {
    }
    return nullptr;
}

void connectPort(LV2_Handle handle, uint32_t port, void *data) { self(handle)->connect(port, data); }
void activate(LV2_Handle handle) { self(handle)->activate(); }
void run(LV2_Handle handle, uint32_t frames) { self(handle)->run(frames); }
void cleanup(LV2_Handle handle) { delete self(handle); }

LV2_Worker_Status work(LV2_Handle handle, LV2_Worker_Respond_Function respond, LV2_Worker_Respond_Handle respondHandle,
                       uint32_t size, const void *data)
{
    return self(handle)->work(respond, respondHandle, size, data);
}

LV2_Worker_Status workResponse(LV2_Handle handle, uint32_t size, const void *data)
{
    return self(handle)->workResponse(size, data);
}

const void *extensionData(const char *uri)
{
    static const LV2_Worker_Interface worker{work, workResponse, nullptr};
    return std::strcmp(uri, LV2_WORKER__interface) == 0 ? &worker : nullptr;
}

// kUri views a string literal, so its data() ends in a NUL.
const LV2_Descriptor descriptor{quor::plugin::kUri.data(), instantiate, connectPort, activate, run, nullptr, cleanup, extensionData};

} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor *lv2_descriptor(uint32_t index) { return index == 0 ? &descriptor : nullptr; }
