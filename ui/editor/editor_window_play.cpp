// The Play command of the editor window: the window renders and draws the
// sound, its sound output plays it.
#include "editor_window.h"

#include "editor_canvas.h"

void EditorWindow::play()
{
    sound_->stop();
    renderSound();
    sound_->play(renderedPositions_);
}

// What Play makes of the current settings, without playing it (an export
// before the first Play renders it too). The envelope graph already follows
// every move of its controls.
void EditorWindow::renderSound()
{
    const auto sound = sound_->render(controls_.positions(), engine_.clickcount);
    engine_.wavebuf = sound->image;
    engine_.clickcount = sound->clickcount;
    soundRendered_ = true;
    renderedPositions_ = controls_.positions();
    showWhetherSoundIsStale();
    showSound();
}

// Moving a control does not play; until the next Play the waveform, the
// export and the drag keep the sound of the last one, and the waveform says
// so. Before any sound was made the export renders the controls: nothing is stale.
void EditorWindow::showWhetherSoundIsStale()
{
    canvas_->setSoundStale(soundRendered_ && controls_.positions() != renderedPositions_);
}

void EditorWindow::showSound()
{
    engine_.wavebuf.writeHeader();
    sound_->soundChanged();
    canvas_->update();
}
