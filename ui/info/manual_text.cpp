/*
 * Supplies the operation manual as one constant string for the help window, which shows it as
 * plain text. The function takes no input and keeps no state. Each call returns the same text,
 * built once at compile time. The section numbers, the wrapping of lines and the three-space
 * indents are all written into the literal. Changing the manual means editing this text by hand,
 * numbering included.
 */
#include "manual_text.h"

// Returns the whole manual. Its line breaks and leading spaces are part of the text, so the layout
// in this file is the layout handed to the text box. The text starts right at its first word and
// ends with one newline, the one before the closing delimiter.
QString operationManual()
{
    // A raw string literal, so the many double quotes need no escaping. It ends at the first
    // closing parenthesis followed by a double quote, so text added here must never contain that
    // pair; a parenthesis followed by a full stop or a space is fine. QStringLiteral stores the
    // text as UTF-16 data when the program is built, so no conversion runs when it is called. The
    // minus sign, middle dot and ellipsis in the text come out right only when the file is
    // compiled as UTF-8.
    return QStringLiteral(R"(Quor ZodaDoda V2.0.
Operation Manual. V1.1.

1. File Menu.

1.1. LOAD PRESET (F1)
   Presets are small ".bdf" files holding the positions of
   all controls. Pick a drive and open a folder
   (double-click it or press Enter). Each preset you select
   in the file list, with the arrow keys or a single click,
   is loaded and heard at once; Enter, "Load" or a
   double-click keeps it, Escape or "Cancel" brings back the
   settings you had before. The preset's own gain is restored even
   when it turns "Oscillator2 On" on or off. If the file
   cannot be read, the title bar reads "FileLoad Error" and
   the dialog stays open.

1.2. SAVE PRESET (F2)
   The name box offers the name in the title bar. Open the
   folder, type a name for the preset and click "Save";
   Save never opens in the factory presets, which cannot be
   changed, but in the folder of your last save (or your
   home folder), and a typed name stays when you change
   drive or folder. Saving over another existing preset
   than the one you loaded or saved last asks "Replace?"
   first; No, the default, keeps it. You may leave out
   ".bdf": it is added when
   missing, never twice. The name then shows in the title
   bar at the top of the display, and the new preset appears
   in the file list at once. Names containing "*" or "?" are
   refused; if the preset cannot be written, the title bar
   reads "FileSave Error" and the dialog stays open so you
   can try another name. "AutoLoop" is not stored in a
   preset.

1.3. Write To Wav. (F3)
   "Save to Wav" saves the sound, about 0.57 seconds long,
   as a 16-bit mono WAV file at 44,100 samples per second,
   or in the type and sample rate you choose in the dialog
   (WAV 24-bit or 32-bit float, FLAC 16 or 24-bit; 48,000,
   88,200 or 96,000 samples per second); your last choice is
   kept. Choose a folder and a name; the type's ending
   (".wav" or ".flac") is added when the name does not
   already end with it. You can also drag the waveform out
   of the window into a file manager or a DAW, as a file of
   the type and rate last chosen here, named after the
   preset. An existing file that this window did not just
   write asks "Replace?" first; No, the default, keeps it.
   The file holds the sound
   of the last Play, effects included; before the first Play
   the sound of the current settings is made and saved. If
   the file cannot be written, an error box says why and any
   file already there is left untouched. Cancel saves
   nothing.

1.4. Exit
   Leaves the program at once. Nothing is asked and nothing
   is saved, so save a preset first if you want to keep your
   settings.

2.0. PARAMETERS

2.1. Dc Offset Slider
   Shifts the whole waveform up or down (the DC offset). The
   field below the slider shows the amount; the middle
   position is no offset. A large offset makes one half of
   the wave clip.

2.2. Reset DC Offset.
   Sets the DC offset back to 0 (the slider returns to the
   middle).

2.3. Gain Slider
   The volume of the sound, shown in percent beside "%": 0
   to 100, loudest at the top. With "X2" ticked the same
   slider goes from 0 to 200 percent; above 100 the loud
   parts are clipped, which gives a harder, square-like
   sound.

3.0. OSCILLATORS

3.1. Phase Control.
   The starting phase of oscillator 1, which changes the
   click at the very start of the sound. Use the slider, or
   the small arrows beside it for single steps. Trying other
   phases helps when both oscillators together sound muddy.

3.2. Oscillator 2 on - Check box.
   Switches the second oscillator on. Ticking it sets the
   gain to 50 percent to leave room for the second
   oscillator; unticking it sets the gain back to 100
   percent.

3.3. Oscillator 2 Frequency.
   The pitch of oscillator 2 relative to oscillator 1: it
   follows the same pitch curve, always the same interval
   higher (at the top of the slider both play in unison).
   The change is heard at the next Play.

3.4. Osc2 Mix.
   The level of oscillator 2: "Max" at the top is loudest,
   at "Min" it can hardly be heard. The field below shows
   the level in percent.

4.0. CONTROLS.

4.1. Play.
   Makes the sound from the current settings, draws it and
   plays it. Each Play writes the sound to a scratch WAV
   file kept in a private folder of your user account, never
   in the folders you work in. If no sound output is
   available, an error box says so. While AutoLoop runs the
   button reads "Stop": pressing it ends the loop and plays
   the sound once more.

4.2. AutoLoop.
   Tick it and press Play: the sound starts again at every
   tick of the 280 ms timer, about three and a half times a
   second, for as long as the box stays ticked. Untick it,
   or press "Stop", to end the loop. The level meter beside
   the buttons follows the sound.

5.0. EFFECTS.

5.1. Pitch Echo.
   Mixes in a copy of the sound played at double speed,
   repeated four times and fading each time, for a fuller,
   ringing kick.

5.2. Low Pass Filter.
   Smooths the sound, useful against noise and harshness;
   the very start of the sound is left as it is, so the
   attack stays sharp. It is ticked automatically when the
   start effect is enabled, and unticking it also switches
   the start effect off.

5.3. Revearse.
   Runs the pitch curve backwards: the sound starts at the
   low end pitch and rises to the start pitch, where it
   stops swinging.

5.4a START EFFECT.
   A short burst of noise at the start of the sound, for a
   sharper click. It works together with the low pass
   filter.

5.4a1. Enabled
   Switches the start effect on (and the low pass filter
   with it).

5.4a2. Amount.
   The loudness of the initial click noise. Use the arrows;
   the field shows the amount.

5.4a3. Decay Rate.
   How fast the click fades: a higher value gives a shorter
   click. At 0 the noise never fades and lasts through the
   whole sound.

6.0. FREQUENCY ENVELOPE SECTION.

6.1. Frequency Sliders.
   The pitch starts high and falls in three stages: start,
   middle and end. Each of the three vertical sliders sets a
   stage ("Start Freq" the starting pitch, "Middle Freq" and
   "End Freq" how fast the pitch falls), and the horizontal
   "Position" slider above it sets where that stage ends.
   The graph above the sliders shows how the pitch changes
   over time, higher pitch drawn higher; a flat line is a
   constant pitch.

6.2. Tune.
   The slider right of the graph moves the whole pitch
   curve up or down, up to four octaves (4800 cents) each
   way; the field below it shows the cents, "+700 ct" for
   seven semitones up. Tune is stored in the preset.
   A drag moves about 80 cents a pixel. For fine tuning
   hold Shift while you drag: one cent a pixel, from where
   the slider is. Shift with the mouse wheel moves one cent
   a notch. The arrow keys move one cent, Page Up and Page
   Down a semitone (100 cents).
   You can also click into the field, type cents (-201) or
   a note (F1) and press Enter. A note sets Tune so that
   the kick settles on it, as Tune to Note does. Each Enter
   is one undo step. What Tune cannot take (more than 4800
   cents, a note out of its reach, a typing slip) changes
   nothing: the field shows the cents again and says why.

6.3. Settled Pitch.
   Right of the menus the window shows where the kick's
   pitch comes to rest: the nearest note, how many cents
   off it, and the frequency, for example
   "G1 −12 ct · 48.6 Hz". It follows every move of the
   controls at once, before you press Play. To put the kick
   on a note, use Tune to Nearest Note or Tune to Note in
   the Edit menu, or type the note into Tune's field.

7.0. ZODADODA WAVEFORM.

7.1.
   The waveform of the current sound is shown between the
   two bars at the top of the screen; the upper bar shows
   the name of the preset, "Noname.bdf" until you load or
   save one. While the controls differ from the last Play,
   the waveform is drawn grey: it, "Save to Wav" and a drag
   still give the last Play until you press Play again.

8.0. EDIT MENU.

8.1. Undo (Ctrl+Z)
   Takes back your last change to the controls. The menu
   says what it would take back, for example "Undo Start
   Freq". Every control goes back exactly where it was, the
   title bar shows the preset they came from, and the sound
   they make is played, so that the waveform, "Save to Wav"
   and a drag hold it. One
   step is one drag of a slider, a run of moves of one
   slider by the keyboard or the mouse wheel, one click on a
   check box, an arrow or "Reset DC Offset", one Enter in
   Tune's field, one preset load or one Randomize. Quor keeps the last 1,000 steps
   while it runs.

8.2. Redo (Ctrl+Shift+Z, Ctrl+Y)
   Brings back what Undo took back, for example "Redo
   Randomize". A new change after an undo ends what could
   be redone.

8.3. Randomize (Ctrl+R)
   Moves every control at random around where it is and
   plays the result at once. Each slider and arrow control
   lands anywhere within the Randomize Amount of its range
   on either side of where it was; each check box flips
   with a chance of half the amount. The boxes keep their
   couplings. Tune stays where it is, unless "Randomize
   Keeps the Note" is ticked. Every press is a fresh throw
   and one undo step.

8.4. Randomize Amount
   How far Randomize may move the controls: "10 %", "25 %"
   (at first), "50 %" or "100 %" of each control's range.
   Your choice is remembered.

8.5. Randomize Keeps the Note
   When ticked, Randomize also sets Tune so that the new
   kick settles on the note the old one settled on, as the
   readout right of the menus shows it; still one undo
   step. When the new kick would need more than 4800 cents
   of Tune for that note, it settles on the nearest note
   Tune can reach instead. It starts unticked; your choice
   is remembered.

8.6. Tune to Nearest Note (Ctrl+T)
   Sets Tune so that the kick settles exactly on the note
   nearest to where it settles now, as the readout right of
   the menus shows it (for example "G1 0 ct"), and plays
   the result. One undo step.

8.7. Tune to Note… (Ctrl+Shift+T)
   Asks for a note from C1 to B3 and sets Tune so that the
   kick settles on it, then plays the result. A note more
   than 4800 cents from the untuned kick cannot be reached:
   a message says so and nothing changes. One undo step.

9.0. BROWSING PRESETS BY EAR.

9.1. Listening Through A Folder.
   In "Load Preset" (F1) the file list has the keyboard
   focus as soon as the window opens. Every move of its
   selection, with the arrow keys, Page Up, Page Down,
   Home, End or a single click, loads that preset and plays
   it at once. Enter, "Load" or a double-click keeps the
   preset you hear and closes the window; keeping it is one
   undo step, however many presets you heard. Escape,
   "Cancel" or closing the window brings back the controls
   and the title bar as they were before browsing. A file
   that cannot be read only shows "FileLoad Error" in the
   title bar, and browsing goes on. The lists are read
   again each time the window opens, and presets written
   into the shown folder while it is open appear at once.

9.2. Factory Presets.
   Quor comes with presets to start from, in five folders
   by style: "sub" (808-style long tails), "club" (punchy
   kicks), "hard" (driven and clipped with X2), "clicky"
   (a click and a short body) and "fx" (reversed, echoed
   and odd sounds). In "Load Preset" (F1) choose
   "Factory presets", the last entry of the drive list,
   open a folder and browse by ear. By keyboard: Shift+Tab twice
   to the drive list, F, Tab to the folder list, Down to a
   folder, Enter, Tab to the file list, then Up and Down to
   listen. A name that ends in a note, such as "Punchy A1",
   is the note the kick settles on. The factory presets
   cannot be changed: save your own versions in a folder of
   your own.

10.0. FILE TYPES AND SAMPLE RATES.

10.1. File Types.
   "Save to Wav" (F3) offers these file types:
   "WAV 16-bit" (the default), the sound as made;
   "WAV 24-bit", the 16-bit samples times 256;
   "WAV 32-bit float", the 16-bit samples divided by 32,768;
   "FLAC 16-bit", the 16-bit samples, losslessly packed;
   "FLAC 24-bit", the 16-bit samples times 256.
   The type's ending, ".wav" or ".flac", is added unless
   the name already ends with it.

10.2. Sample Rates.
   "Sample rate:" below the file type offers 44,100 Hz (the
   sound as made, the default), 48,000 Hz, 88,200 Hz and
   96,000 Hz. The other rates are converted from 44,100 Hz
   at the same pitch. The type and rate last chosen are
   offered again next time, also after a restart; Cancel
   leaves them as they were.

11.0. DRAG THE KICK OUT.

11.1. Dragging The Waveform.
   Press on the waveform and drag it out of the window,
   into a DAW's track or a file manager's folder: what you
   drop is a WAV file of the sound, 16-bit at 44,100 Hz,
   exactly what "Save to Wav" writes by default. It is
   named after the preset last loaded or saved ("deep.wav"
   for "deep.bdf", "Noname.wav" before any). Before the
   first Play the sound of the current settings is made
   first. The dropped files stay in Quor's drag folder
   (usually ~/.local/share/quor/drag/) for the DAWs that
   keep referring to them; delete it when no project uses
   them any more.

12.0. KEYBOARD.

12.1. Keys.
   F1 Load Preset, F2 Save Preset, F3 Save to Wav, F5 Play,
   Ctrl+Z Undo, Ctrl+Shift+Z or Ctrl+Y Redo, Ctrl+R
   Randomize, Ctrl+T Tune to Nearest Note, Ctrl+Shift+T
   Tune to Note. Shift with a drag of Tune or the wheel
   over it moves Tune one cent at a time; Enter in Tune's
   field applies the cents or note typed there. Alt+F,
   Alt+E and Alt+H open the File, Edit and Help menus.
   Escape or Enter closes this window and the about window.
)");
}
