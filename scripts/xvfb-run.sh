#!/usr/bin/env bash
# Runs a command on a virtual X server of its own, with the screen that every
# virtual X server of this project has: room for the window and its dialogs,
# in true colour as a desktop shows them.
#
#   scripts/xvfb-run.sh COMMAND [ARG...]
#
# Sourced, it only sets virtual_screen, for the scripts that start Xvfb
# themselves or name the screen to a person.
virtual_screen=1280x1024x24
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  exec xvfb-run -a -s "-screen 0 $virtual_screen" "$@"
fi
