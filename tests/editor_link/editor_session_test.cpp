#include "editor_session.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using namespace quor::link;

namespace {

// What the format was asked to do, one line a request.
struct RecordedRequests : EditorRequests {
    void editorMoved(int parameter, int position) override { lines.push_back("moved " + pair(parameter, position)); }
    void editorHeld(int parameter, bool held) override { lines.push_back((held ? "held " : "let go ") + std::to_string(parameter)); }
    void editorPlays(int note, int velocity) override { lines.push_back("plays " + pair(note, velocity)); }
    void editorResized(int width, int height) override { lines.push_back("resized " + pair(width, height)); }
    static std::string pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
    std::vector<std::string> lines;
};

// A session and the raw socket of the editor's end.
struct SessionAndEditor {
    SessionAndEditor()
    {
        int sockets[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets), 0);
        channel = std::make_unique<EditorChannel>(sockets[0]);
        session = std::make_unique<EditorSession>(*channel, requests);
        editor = sockets[1];
    }
    ~SessionAndEditor()
    {
        if (editor >= 0)
            close(editor);
    }
    void editorSays(const std::string &lines)
    {
        ASSERT_EQ(write(editor, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    }
    std::string editorHears()
    {
        char bytes[4096];
        const ssize_t count = recv(editor, bytes, sizeof bytes, MSG_DONTWAIT);
        return count > 0 ? std::string(bytes, static_cast<std::size_t>(count)) : std::string{};
    }

    RecordedRequests requests;
    std::unique_ptr<EditorChannel> channel;
    std::unique_ptr<EditorSession> session;
    int editor = -1;
};

} // namespace

TEST(EditorSession, TheHostsPositionsReachTheEditorOnceEach)
{
    SessionAndEditor link;
    link.session->hostMoved(0, 5);
    link.session->hostMoved(kNoteTrackingParameter, 1);
    link.session->hostMoved(0, 5);  // hosts repeat unchanged values
    link.session->hostMoved(0, 6);
    link.session->hostMoved(kParameterCount, 1); // no such parameter
    EXPECT_EQ(link.editorHears(), "value 0 5\nvalue 20 1\nvalue 0 6\n");
}

TEST(EditorSession, TheEditorsRequestsReachTheFormatInOrder)
{
    SessionAndEditor link;
    link.editorSays("begin 3\nvalue 3 7\nvalue 3 8\nend 3\nplay 36 100\nsize 800 600\n");
    EXPECT_TRUE(link.session->idle());
    EXPECT_EQ(link.requests.lines, (std::vector<std::string>{"held 3", "moved 3 7", "moved 3 8", "let go 3",
                                                              "plays 36 100", "resized 800 600"}));
}

// Hosts echo the editor's moves back, late: neither an echo of what the
// editor shows nor anything while the user holds the slider goes back.
TEST(EditorSession, NoEchoAndNothingUnderTheUsersHandGoesBackToTheEditor)
{
    SessionAndEditor link;
    link.editorSays("begin 3\nvalue 3 7\nvalue 3 8\n");
    link.session->idle();
    link.session->hostMoved(3, 7); // the first move's echo, under the hand
    link.editorSays("end 3\n");
    link.session->idle();
    link.session->hostMoved(3, 8); // the last move's echo
    EXPECT_EQ(link.editorHears(), "");
    link.session->hostMoved(3, 2); // the host's own move afterwards
    EXPECT_EQ(link.editorHears(), "value 3 2\n");
}

TEST(EditorSession, AnEditorThatWentAwayEndsTheSession)
{
    SessionAndEditor link;
    EXPECT_TRUE(link.session->idle());
    close(link.editor);
    link.editor = -1;
    EXPECT_FALSE(link.session->idle());
}
