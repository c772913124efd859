#pragma once

#include "editor_message.h"

#include <string>
#include <vector>

namespace quor::link {

// One end of the connected stream socket between a plugin and its editor
// process. Never blocks: the plugin's end runs on the host's UI thread, which
// must not wait on an editor that hangs. What the peer cannot take yet waits
// here and goes with the next send or flush; a peer that takes nothing for
// long is given up as gone.
class EditorChannel {
public:
    explicit EditorChannel(int socket); // takes ownership; made non-blocking
    ~EditorChannel();
    EditorChannel(const EditorChannel &) = delete;
    EditorChannel &operator=(const EditorChannel &) = delete;

    int socket() const { return socket_; }
    // The peer closed its end, went away, or stopped reading.
    bool closed() const { return closed_; }

    void send(const Message &message);
    void flush();
    // Bytes the peer has not taken yet wait for the next send or flush (a
    // caller with an event loop flushes once the socket takes more).
    bool pending() const { return !pending_.empty(); }
    // Every whole message that has arrived, in order. Lines that are not
    // messages are skipped.
    std::vector<Message> receive();

    // Bytes that may wait for a peer that is slow to read.
    static constexpr std::size_t kMaxPending = 1 << 20;
    // A line longer than any message is garbage: dropped up to its end.
    static constexpr std::size_t kMaxLine = 64;

private:
    void takeLines(const char *bytes, std::size_t count, std::vector<Message> &messages);

    int socket_;
    bool closed_ = false;
    std::string pending_;
    std::string partial_;
    bool skippingLongLine_ = false;
};

} // namespace quor::link
