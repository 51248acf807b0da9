# Stands in for the desktop's opener (xdg-open), sourced by the scripts that
# run the program for real: every call leaves its argument as a line in a
# pipe the script keeps open, so reading a line is the wait for the
# program's next hand-off.
#
#   handoff_recorder_start FOLDER   # sets $recorder (put it first on PATH)
#                                   # and $handoffs (the pipe's descriptor)
#   read -r -t 30 -u "$handoffs" line

handoff_recorder_start() {
    recorder="$1/recorder"
    mkdir -p "$recorder"
    mkfifo "$1/handoffs"
    exec {handoffs}<>"$1/handoffs"
    printf '#!/bin/sh\nprintf "%%s\\n" "$*" >"%s"\n' "$1/handoffs" >"$recorder/xdg-open"
    chmod +x "$recorder/xdg-open"
}
