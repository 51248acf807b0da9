# What the scripts that install and use the program under Wine share,
# sourced by them (after x11-session.bash and wine-session.bash):
#
#   $title, $display_name, $document, $expected_document
#
#   fail MESSAGE...               # the check failed: says so and ends the script
#   screenshot NAME               # the screen into $KWARO_SCREENSHOTS/NAME.png
#                                 # (only when KWARO_SCREENSHOTS names a folder)
#   registry_value KEY NAME       # one value of a registry key, as reg shows it
#   keys KEY...                   # real key presses, modifiers released first
#   repeat N KEY                  # KEY N times, as words for keys
#   type_typical_order            # the typical three-line order by keys alone
#   wait_until SECONDS COMMAND... # COMMAND again until it succeeds, within SECONDS

# The program as its user meets it: the window's title, its name in the
# Start menu and among the installed programs, the document it writes, and
# that document for the typical order in Windows-1250 ($root is the
# project's folder).
source "$root/tests/program-facts.bash"
display_name="KWARO Program cennikowy"
expected_document="$root/tests/windows/typical-order.windows-1250.txt"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

screenshot() {
    if [[ -n ${KWARO_SCREENSHOTS:-} ]]; then
        mkdir -p "$KWARO_SCREENSHOTS"
        import -window root "$KWARO_SCREENSHOTS/$1.png"
    fi
}

# reg answers with the value or with its "cannot find" message. On a busy
# machine it has been seen to end with 1 and print nothing at all, right
# after an installer (once in some hundred reads, five tests at once), and
# to print its answer without the value's row (an entry's icon compared
# wrong once, read whole a moment later): either way it is asked again.
registry_value() {
    local answer value tries
    for tries in 1 2 3 4 5; do
        answer="$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r')" || true
        value="$(sed -n "s/^ *$2 *REG_[A-Z]* *//p" <<<"$answer")"
        [[ -z $value && $answer != *"znaleźć"* && $answer != *"nable to find"* ]] || break
    done
    [[ -n $answer ]] || fail "reg gave no answer for $1 $2, five times"
    printf '%s\n' "$value"
}

keys() { xdotool key --clearmodifiers --delay 60 "$@"; }
repeat() { local n="$1" key="$2" i; for ((i = 0; i < n; i++)); do printf '%s ' "$key"; done; }

# In the window just started and active: "+" twice, the date, line 1
# "PKZ 2" x 2, line 2 "PKZ 6" with "RS-232" and "DMV 6a", line 3 "Czujnik
# PTC" from the opened list with 1 m of cable, 130 °C and x 3, then round to
# "Generuj zamówienie" and press it (the road of tests/accessibility). The
# document it writes is tests/windows/typical-order.windows-1250.txt.
# The pointer waits in the screen's corner first: Xvfb starts it in the
# middle, where line 3's list opens, and an opened list takes the item under
# the pointer as its current one whenever Wine reports the pointer there, so
# the arrow keys went on from "DMV 6a" in some runs and chose another product.
type_typical_order() {
    xdotool mousemove --sync 0 0
    keys space Return
    keys $(repeat 4 Tab) 1 5 0 9 2 0 2 3
    keys Tab Down Tab Up Tab Tab $(repeat 3 Down)
    keys Tab space Tab space $(repeat 3 Tab)
    keys space $(repeat 15 Down) Return
    keys Tab space Tab space Tab 1 3 0 Tab 3 $(repeat 5 Tab)
    screenshot "${1:-wine-typical-order}"
    keys Return
}

wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# WINDOW made the active one, as the window manager reports it, and holding
# the X input focus, before keys are sent to it. Asked while another window
# is going (Notepad closing, say), xdotool's own --sync cannot read the
# active window and returns at once, and the keys went to no window at all;
# on a loaded machine a freshly started window was reported active before
# it had the input focus, and the first Tabs of its keys were lost.
made_active() {
    xdotool windowactivate "$1" 2>/dev/null || true
    [[ $(xdotool getactivewindow 2>/dev/null) == "$1" && $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]
}
activate() {
    wait_until 20 made_active "$1" || { echo "window $1 never became the active one" >&2; return 1; }
}
