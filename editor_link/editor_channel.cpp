/*
 * Carries messages as lines over a non-blocking socket. Outgoing bytes wait in pending_, which
 * flush drains as far as the socket takes them; takeLines splits incoming bytes into lines and
 * keeps an unfinished line in partial_ from one receive to the next. Any failure sets closed_,
 * after which send, flush and receive do nothing.
 */
#include "editor_channel.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace quor::link {

EditorChannel::EditorChannel(int socket) : socket_(socket) {
    const int flags = fcntl(socket_, F_GETFL);
    // If the socket cannot be made non-blocking, the channel starts closed, though it still owns
    // the socket and closes it.
    if (flags < 0 || fcntl(socket_, F_SETFL, flags | O_NONBLOCK) < 0) closed_ = true;
}

EditorChannel::~EditorChannel() {
    if (socket_ >= 0) close(socket_);
}

void EditorChannel::send(const Message &message) {
    if (closed_) return;
    pending_ += encode(message);
    flush();
    // Checked after the flush, so only what the peer has left unread counts: more than kMaxPending
    // bytes still waiting gives the peer up.
    if (pending_.size() > kMaxPending) closed_ = true;
}

void EditorChannel::flush() {
    while (!closed_ && !pending_.empty()) {
        // No SIGPIPE: a peer that died must not take the host with it.
        const ssize_t sent = ::send(socket_, pending_.data(), pending_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            pending_.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            closed_ = true;
        }
    }
}

std::vector<Message> EditorChannel::receive() {
    std::vector<Message> messages;
    char bytes[4096];
    while (!closed_) {
        const ssize_t count = recv(socket_, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count > 0) {
            takeLines(bytes, static_cast<std::size_t>(count), messages);
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            break;
        } else {
            // A count of 0 is end of file, meaning the peer closed its end; messages already taken
            // in this call are still returned.
            closed_ = true;
        }
    }
    return messages;
}

void EditorChannel::takeLines(const char *bytes, std::size_t count, std::vector<Message> &messages) {
    for (std::size_t i = 0; i < count; ++i) {
        const char byte = bytes[i];
        if (byte == '\n') {
            if (!skippingLongLine_) {
                if (const auto message = decode(partial_)) messages.push_back(*message);
            }
            partial_.clear();
            skippingLongLine_ = false;
        } else if (!skippingLongLine_) {
            partial_ += byte;
            if (partial_.size() > kMaxLine) {
                partial_.clear();
                // The rest of this line, up to its newline, is dropped: a 70-byte line followed by
                // "end 3" yields only the end message, while a line of exactly 64 bytes is kept.
                skippingLongLine_ = true;
            }
        }
    }
}

} // namespace quor::link
