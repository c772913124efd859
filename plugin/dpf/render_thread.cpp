/*
 * Runs the LV2 worker protocol on a thread of its own. scheduleWork queues a job in jobs_ and
 * posts the semaphore; the thread wakes once per post, pops one job and runs the plugin's work
 * with respondLater, which queues the reply in replies_ for deliverReplies on the audio thread.
 * pending_ counts jobs from scheduling until their work has run, and finishPending polls it.
 * Offline, work runs inside the request and respondNow hands the reply over at once.
 */
#include "render_thread.h"

#include "quor_plugin.h"

#include <chrono>

namespace quor::plugin::dpf {

RenderThread::RenderThread()
{
    sem_init(&wake_, 0, 0);
    thread_ = std::thread([this] { loop(); });
}

RenderThread::~RenderThread()
{
    quit_ = true;
    sem_post(&wake_);
    thread_.join();
    sem_destroy(&wake_);
}

LV2_Worker_Status RenderThread::scheduleWork(LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void *data)
{
    auto *self = static_cast<RenderThread *>(handle);
    if (self->offline_)
        return self->plugin_->work(&RenderThread::respondNow, self, size, data);
    // pending_ rises before the push so the thread can never take it below the jobs queued; a
    // failed push gives the count back.
    ++self->pending_;
    if (!self->jobs_.push(size, data)) {
        --self->pending_;
        return LV2_WORKER_ERR_NO_SPACE;
    }
    sem_post(&self->wake_);
    return LV2_WORKER_SUCCESS;
}

LV2_Worker_Status RenderThread::respondLater(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data)
{
    auto *self = static_cast<RenderThread *>(handle);
    // The ring has room for every job's reply: the plugin asks for few at once.
    return self->replies_.push(size, data) ? LV2_WORKER_SUCCESS : LV2_WORKER_ERR_NO_SPACE;
}

LV2_Worker_Status RenderThread::respondNow(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void *data)
{
    return static_cast<RenderThread *>(handle)->plugin_->workResponse(size, data);
}

void RenderThread::loop()
{
    for (;;) {
        // sem_wait can return early on a signal; retrying keeps one wake per post, matching one
        // job per push.
        while (sem_wait(&wake_) != 0) {
        }
        if (quit_)
            return;
        jobs_.pop([this](std::uint32_t size, const void *data) {
            plugin_->work(&RenderThread::respondLater, this, size, data);
        });
        --pending_;
    }
}

void RenderThread::deliverReplies()
{
    while (replies_.pop([this](std::uint32_t size, const void *data) { plugin_->workResponse(size, data); })) {
    }
}

void RenderThread::finishPending()
{
    // A delivered reply may ask for the next render: wait for that one too.
    do {
        // Polls rather than blocks: the render thread signals nothing when a job is done.
        while (pending_ > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        deliverReplies();
    } while (pending_ > 0);
}

void RenderThread::setOffline(bool offline)
{
    // Only the change into offline drains; afterwards scheduleWork runs work inline, so nothing
    // new is queued.
    if (offline && !offline_)
        finishPending();
    offline_ = offline;
}

} // namespace quor::plugin::dpf
