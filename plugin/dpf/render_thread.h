#pragma once

#include "message_ring.h"

#include <lv2/worker/worker.h>

#include <semaphore.h>

#include <atomic>
#include <thread>

namespace quor::plugin {
class QuorPlugin;
}

namespace quor::plugin::dpf {

// The plugin's own worker, doing for VST3 and CLAP what the LV2 host's worker
// does: renders asked for on the audio thread run on a thread of their own,
// and their replies reach the plugin on the audio thread before its next
// block. Offline, a render runs at once inside the request, so a moved
// control sounds from the next note on, as in real time but without waiting.
class RenderThread {
public:
    RenderThread();
    ~RenderThread();
    RenderThread(const RenderThread &) = delete;
    RenderThread &operator=(const RenderThread &) = delete;

    // The schedule to hand the plugin: its requests come here.
    LV2_Worker_Schedule schedule() { return {this, &RenderThread::scheduleWork}; }

    // The plugin whose work runs here; set only while nothing is pending.
    void serve(QuorPlugin *plugin) { plugin_ = plugin; }

    // Audio thread. Switching to offline first waits for the renders in
    // flight, which an export may do.
    void setOffline(bool offline);
    // Audio thread: hands the plugin the replies that arrived.
    void deliverReplies();
    // Waits until every render asked for has finished and its reply is
    // delivered. Not for the audio thread in real time.
    void finishPending();

private:
    static LV2_Worker_Status scheduleWork(LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void *data);
    static LV2_Worker_Status respondLater(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data);
    static LV2_Worker_Status respondNow(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data);
    void loop();

    QuorPlugin *plugin_ = nullptr;
    MessageRing jobs_;    // audio thread to render thread
    MessageRing replies_; // render thread to audio thread
    std::atomic<int> pending_{0}; // jobs not yet answered
    std::atomic<bool> quit_{false};
    bool offline_ = false;
    sem_t wake_;
    std::thread thread_;
};

} // namespace quor::plugin::dpf
