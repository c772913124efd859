#pragma once

#include "desktop_sound.h"
#include "editor_window.h"

// The stand-alone window's sound output: its player, scratch file, meter
// and loop.
inline DesktopSound &desktopSoundOf(EditorWindow &window)
{
    return dynamic_cast<DesktopSound &>(window.soundOutput());
}
