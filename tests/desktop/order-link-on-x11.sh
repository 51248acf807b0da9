#!/usr/bin/env bash
# `kwaro LINK` on a real X display, as a user starts it with a link copied
# from the page or from the program: a private X display with openbox and a
# session bus (x11-session.bash) and the accessibility bus. The window opens
# with the link's order, read as a screen reader finds it (the lines' prices,
# the total, the date); a link of another price list says so; "Kopiuj link"
# is on the menu bar; "Generuj zamówienie" writes the typical order's
# document byte for byte, in Windows-1250 and in UTF-8. A refused link ends
# on the console with its message and status 2, before any window. Every
# process it starts ends with it. Needs root the first time, for packages.
#
#   tests/desktop/order-link-on-x11.sh [path/to/kwaro]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" openbox dbus at-spi2-core python3 python3-pyatspi xdotool
    kwaro="$(realpath -m "${1:-${KWARO_BUILD_DIR:-$root/build}/ui/kwaro}")"
    [[ -x $kwaro ]] || "$root/scripts/build.sh" >/dev/null
    set -- "$kwaro"
fi
x11_session_enter "$@"
kwaro="$1"
work="$(mktemp -d)"
trap 'x11_session_stop; rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
accessible() { /usr/bin/python3 "$root/tests/desktop/accessible-query.py" "$@"; }

# The worked example, composed on the page of an older price list.
link='http://www.kwaro.pl/kalkulator/#k1~01.2001~15092023~~pkz2..2~pkz6.1210~ptc.0025.3.130'

status=0
refusal="$("$kwaro" 'http://www.kwaro.pl/kalkulator/#k1~01.2001~~~pkz2..101' 2>&1)" || status=$?
((status == 2)) || fail "a refused link ended with status $status"
[[ $refusal == *"w wierszu 1 ilość sztuk nie jest liczbą całkowitą od 1 do 100"* ]] || fail "refused with: $refusal"

x11_session_start
/usr/libexec/at-spi-bus-launcher --launch-immediately &
x11_session_track $!
# Nothing to hand the document to: the window then names its path.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"

for encoding in windows-1250 utf-8; do
    echo "--- kwaro --kodowanie=$encoding LINK"
    folder="$work/$encoding"
    mkdir "$folder"
    (cd "$folder" && exec env PATH="$work/bin:$PATH" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
        timeout 300 "$kwaro" --bez-sprawdzania-cennika --kodowanie="$encoding" "$link" 2>"$folder.log") &
    pid=$!
    x11_session_track "$pid"
    window="$(window_named "KWARO - Program cennikowy")" || fail "no window"
    title="$(xdotool getwindowname "$window")"
    today="${title##* }"

    notice="$(accessible message Informacja)" || fail "no notice of the other price list"
    [[ $notice == *"Zamówienie z linku złożono według cennika 01.2001; ceny są teraz według obecnego cennika $today."* ]] ||
        fail "the notice: $notice"
    accessible dismiss Informacja
    bar="$(accessible bar "$title")"
    [[ $bar == $'Opis produktów\nKontakt\nKopiuj link' ]] || fail "the menu bar: $bar"
    for field in "Cena netto, pozycja 1=1620,00" "Cena netto, pozycja 2=2359,00" "Cena netto, pozycja 3=165,00" \
        "Suma=4144,00" "Temp. 1 [°C], pozycja 3=130"; do
        text="$(accessible text "${field%%=*}")" || fail "no field ${field%%=*}"
        [[ $text == "${field#*=}" ]] || fail "${field%%=*} holds '$text'"
    done

    accessible press "Generuj zamówienie"
    document="$folder/Zamowienie_KWARO.txt"
    for ((tries = 0; tries < 150; tries++)); do
        [[ -s $document ]] && break
        sleep 0.2
    done
    expected="$work/expected.$encoding"
    if [[ $encoding == utf-8 ]]; then
        iconv -f windows-1250 -t utf-8 "$root/tests/windows/typical-order.windows-1250.txt" >"$expected"
    else
        cp "$root/tests/windows/typical-order.windows-1250.txt" "$expected"
    fi
    cmp "$document" "$expected" || fail "the $encoding document differs from the typical order's"
    wmctrl -i -c "$window" 2>/dev/null || xdotool windowclose "$window"
    wait "$pid" || fail "kwaro ended with status $?"
    echo "same order, same $encoding document"
done
echo "kwaro LINK: passed"
