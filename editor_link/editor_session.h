#pragma once

#include "editor_channel.h"
#include "editor_message.h"

#include <array>
#include <optional>

namespace quor::link {

// What a plugin format does with the editor's requests.
class EditorRequests {
public:
    virtual void editorMoved(int parameter, int position) = 0;
    // The user takes hold of a parameter (held) or lets it go.
    virtual void editorHeld(int parameter, bool held) = 0;
    virtual void editorPlays(int note, int velocity) = 0;
    virtual void editorResized(int width, int height) = 0;

protected:
    ~EditorRequests() = default;
};

// The plugin's half of the talk with its editor, the same for every format:
// the host's positions go to the editor, the editor's requests to the
// format. A position the editor already shows is not sent again, and none
// goes to a parameter the user holds: hosts echo the editor's own moves,
// late, and an echo must not pull a slider back under the user's hand.
class EditorSession {
public:
    EditorSession(EditorChannel &channel, EditorRequests &requests);

    // The host's position of a parameter: at the start, every one of them;
    // later, each one it moves.
    void hostMoved(int parameter, int position);
    // From the host's idle or timer callback: sends what waits, hands what
    // arrived to the format. False once the editor has gone.
    bool idle();

private:
    void take(const Message &message);

    EditorChannel &channel_;
    EditorRequests &requests_;
    std::array<std::optional<int>, kParameterCount> shown_{};
    std::array<bool, kParameterCount> held_{};
};

} // namespace quor::link
