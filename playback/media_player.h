#pragma once

#include <stdexcept>
#include <string>

namespace quor {

// What the player reports when it cannot do what was asked; the window shows
// the message as it is.
class PlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The media player behind the Play button: one sound file at a time, played
// asynchronously while the caller goes on.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // The next open() plays this file.
    virtual void setFileName(const std::string &fileName) = 0;
    // Whether the sounds opened from now on repeat ("AutoLoop"): a sound
    // played once should leave as soon as it is ready, while a repeating one
    // is restarted by a timer and may be fed in longer buffers that cost the
    // processor less.
    virtual void setRepeating(bool repeating) = 0;
    // A sound may be asked for soon: a player that must still get ready can
    // start on it now, without waiting for it. Does nothing by default.
    virtual void prepare() noexcept {}
    // Closes the sound still open, then opens the named file, stopped at its
    // start, on the device already open when that suits it. Throws PlayerError.
    virtual void open() = 0;
    // Plays from the current position, rewinding first when that is the end,
    // and returns at once. Throws PlayerError without an open sound.
    virtual void play() = 0;
    // Stops and lets go of the sound; does nothing when none is open. The
    // device stays open for the next sound.
    virtual void close() noexcept = 0;
    // Closes the sound and lets the output rest until the next open(): for
    // when nothing has played for a while. The output then costs nothing
    // while it rests (a device is let go, a server's stream corked).
    virtual void rest() noexcept = 0;
    // Stops and goes back to the start. Throws PlayerError without an open sound.
    virtual void seekToStart() = 0;
    // Plays again from the start, as seekToStart() then play() do, but with
    // no silence between where the output allows: the auto-loop's restart.
    virtual void restart()
    {
        seekToStart();
        play();
    }
    // Later position() values count in "bytes" until the next open(); does
    // nothing without an open sound.
    virtual void setTimeFormatBytes() = 0;
    // The play position in the current time format; 0 without an open sound.
    virtual long position() = 0;
};

} // namespace quor
