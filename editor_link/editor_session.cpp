/*
 * Keeps the editor and the host in step. hostMoved sends host positions the editor is not already
 * showing. idle is called repeatedly; it flushes waiting output and passes each received message
 * through take to requests_, and it returns false once the channel has closed.
 */
#include "editor_session.h"

namespace quor::link {

EditorSession::EditorSession(EditorChannel &channel, EditorRequests &requests)
    : channel_(channel), requests_(requests)
{
}

void EditorSession::hostMoved(int parameter, int position)
{
    if (parameter < 0 || parameter >= kParameterCount)
        return;
    const auto at = static_cast<std::size_t>(parameter);
    // A held parameter is the editor user's to move, and shown_ keeps a position the editor sent
    // itself from being echoed back to it.
    if (held_[at] || shown_[at] == position)
        return;
    shown_[at] = position;
    channel_.send(valueMessage(parameter, position));
}

bool EditorSession::idle()
{
    channel_.flush();
    for (const Message &message : channel_.receive())
        take(message);
    return !channel_.closed();
}

void EditorSession::take(const Message &message)
{
    // at is used as an index only for value, begin and end, whose first decode has already limited
    // to a parameter.
    const auto at = static_cast<std::size_t>(message.first);
    switch (message.kind) {
    case MessageKind::value:
        shown_[at] = message.second;
        requests_.editorMoved(message.first, message.second);
        break;
    case MessageKind::begin:
        held_[at] = true;
        requests_.editorHeld(message.first, true);
        break;
    case MessageKind::end:
        held_[at] = false;
        requests_.editorHeld(message.first, false);
        break;
    case MessageKind::play:
        requests_.editorPlays(message.first, message.second);
        break;
    case MessageKind::size:
        requests_.editorResized(message.first, message.second);
        break;
    }
}

} // namespace quor::link
