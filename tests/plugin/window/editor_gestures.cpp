#include "editor_gestures.h"

#include "host_window.h"

#include <chrono>
#include <thread>

namespace {

// A point of the controls' area.
std::string at(unsigned long editor, int x, int y, int editorHeight)
{
    return " mousemove --window " + std::to_string(editor) + " " + std::to_string(x) + " " +
           std::to_string(editorHeight - 449 + y);
}

// A point on the handled slider's middle line.
std::string at(unsigned long editor, int x, int editorHeight) { return at(editor, x, 320 + 8, editorHeight); }

} // namespace

bool clickPlay(unsigned long editor, int editorHeight)
{
    return xdotool(at(editor, 200 + 48, 159 + 10, editorHeight) + " click 1");
}

bool dragFromTheLeftEnd(unsigned long editor, int editorHeight)
{
    return xdotool(at(editor, 363, editorHeight) + " mousedown 1 sleep 0.1" + at(editor, 380, editorHeight) +
                   " sleep 0.1" + at(editor, 400, editorHeight) + " sleep 0.1 mouseup 1");
}

bool clickTheLeftEndAndStepRight(unsigned long editor, int editorHeight)
{
    if (!xdotool(at(editor, 363, editorHeight) + " click 1"))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the focus moves through the X server
    // Away from the window: the key reaches the slider by the focus.
    return xdotool("mousemove 1590 1190 key Right");
}
