/*
 * Tests EditorChannel over a Unix stream socket pair. ChannelAndPeer hands one end to the channel
 * and keeps the other as a raw descriptor, so a test can write bytes straight in and read what the
 * channel sent. The cases cover messages split over many reads, garbage lines, outgoing lines, a
 * peer that closes, and a peer that never reads.
 */
#include "editor_channel.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace quor::link;

namespace {

// A channel and the raw socket of its peer.
struct ChannelAndPeer {
    ChannelAndPeer() {
        int sockets[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
        channel = std::make_unique<EditorChannel>(sockets[0]);
        peer = sockets[1];
    }
    // Only the peer's end is closed here, because the other descriptor was handed to the
    // EditorChannel. peer is -1 once a test has closed it itself.
    ~ChannelAndPeer() {
        if (peer >= 0) close(peer);
    }
    void peerWrites(const std::string &bytes) const {
        ASSERT_EQ(write(peer, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string peerReads() const {
        char bytes[256];
        // MSG_DONTWAIT returns at once when nothing is waiting, which yields an empty string, so a
        // test never hangs. One call reads at most 256 bytes.
        const ssize_t count = recv(peer, bytes, sizeof bytes, MSG_DONTWAIT);
        return count > 0 ? std::string(bytes, static_cast<std::size_t>(count)) : std::string{};
    }

    std::unique_ptr<EditorChannel> channel;
    int peer = -1;
};

} // namespace

TEST(EditorChannel, MessagesSplitAcrossReadsArriveWholeAndInOrder) {
    ChannelAndPeer link;
    const std::string bytes = encode(beginMessage(3)) + encode(valueMessage(3, 17)) + encode(endMessage(3));
    std::vector<Message> received;
    for (char byte : bytes) {
        // One byte per write, with receive called after each, so every message is split across
        // many reads.
        link.peerWrites(std::string(1, byte));
        for (const Message &message : link.channel->receive()) received.push_back(message);
    }
    EXPECT_EQ(received, (std::vector<Message>{beginMessage(3), valueMessage(3, 17), endMessage(3)}));
    EXPECT_FALSE(link.channel->closed());
}

TEST(EditorChannel, GarbageIsSkippedAndTheNextMessageStillArrives) {
    ChannelAndPeer link;
    // With no newline before it, the run of 10000 x's joins "value 1 2" into one bad line. "value
    // 99 2" is out of range and the empty line is no message, so only the play message arrives.
    link.peerWrites(std::string(10000, 'x') + "value 1 2\n" + "value 99 2\n" + "\n" + encode(playMessage(36, 100)));
    EXPECT_EQ(link.channel->receive(), (std::vector<Message>{playMessage(36, 100)}));
}

TEST(EditorChannel, WhatItSendsThePeerReadsAsLines) {
    ChannelAndPeer link;
    link.channel->send(valueMessage(5, -3));
    link.channel->send(sizeMessage(800, 600));
    EXPECT_EQ(link.peerReads(), "value 5 -3\nsize 800 600\n");
}

TEST(EditorChannel, APeerThatClosesIsSeenAsGone) {
    ChannelAndPeer link;
    link.peerWrites(encode(valueMessage(1, 1)));
    close(link.peer);
    link.peer = -1;
    // What came before the close still arrives.
    EXPECT_EQ(link.channel->receive(), (std::vector<Message>{valueMessage(1, 1)}));
    EXPECT_TRUE(link.channel->closed());
    link.channel->send(valueMessage(1, 2)); // no SIGPIPE: the test would die here
    EXPECT_TRUE(link.channel->closed());
}

TEST(EditorChannel, APeerThatNeverReadsNeitherBlocksTheSenderNorHoldsMemoryForever) {
    ChannelAndPeer link;
    const std::size_t lineSize = encode(valueMessage(10, -1000)).size();
    // This sends more lines than kMaxPending bytes can hold, plus another mebibyte's worth. The
    // loop stops as soon as the channel gives up and reports itself closed.
    const std::size_t enough = EditorChannel::kMaxPending / lineSize + (1 << 20) / lineSize; // past any socket buffer
    for (std::size_t i = 0; i < enough && !link.channel->closed(); ++i) link.channel->send(valueMessage(10, -1000));
    EXPECT_TRUE(link.channel->closed());
}
