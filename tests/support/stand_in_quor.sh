#!/bin/sh
# A program with a command and options that quor does not have (yet), to show
# that the man page and the completion take in whatever --help lists.
case "$*" in
--version) echo "quor 9.8.7" ;;
--help) cat <<'HELP' ;;
Quor 9.8.7 - a kick-drum synthesizer

Usage:
  quor                 open the editor window
  quor tune ...        tune kicks (see 'quor tune --help')
  quor --help          show this help
  quor --list-notes    list the note names
HELP
"tune --help") cat <<'HELP' ;;
Usage: quor tune PRESET.bdf --note NOTE [--sfz]
Tunes a kick so that it settles on NOTE.
  --note NOTE        the note, C0 to B8
  --sfz              also write an SFZ instrument
                     .beside the kick, a line that starts with a dot
  -h, --help         show this help
  --                 end of the options
HELP
*) exit 2 ;;
esac
