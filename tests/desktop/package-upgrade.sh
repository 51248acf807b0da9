#!/usr/bin/env bash
# An upgrade as a Debian user meets it: the released package is installed and
# its program is open on a real X display (Xvfb, openbox, a session bus) when
# a newer package of the same sources (version 2099.1, built here) is
# installed over it with apt:
#   - apt succeeds, and the package system then holds the new version;
#   - the running program goes on working: "Generuj zamówienie" writes the
#     document and hands it to the desktop, closing hands over the home page;
#   - the next start is the new version;
#   - `apt remove kwaro` leaves no file of the package behind.
# Not part of CTest: it installs and removes a package system-wide; it ends
# with the package removed. Needs root.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/desktop/x11-session.bash"
source "$root/tests/desktop/handoff-recorder.bash"

source "$root/tests/program-facts.bash"
newer_version=2099.1
newer_dist="${KWARO_UPGRADE_DIST_DIR:-$root/dist-$newer_version}"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

apt_install() {
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --allow-downgrades "$@" >/dev/null
}

if [[ -z ${KWARO_X11_SESSION:-} ]]; then
    "$root/scripts/install-deps.sh" openbox dbus x11-utils xdotool wmctrl python3 python3-pyatspi at-spi2-core >&2
    "$root/scripts/package.sh" >/dev/null
    KWARO_PACKAGE_BUILD_DIR="$root/build-package-$newer_version" KWARO_DIST_DIR="$newer_dist" \
        "$root/scripts/package.sh" -DKWARO_TRIAL_VERSION="$newer_version" >/dev/null
    echo "--- the released package, installed"
    apt_install "$root"/dist/kwaro_*.deb
fi
released_version="$(dpkg-query -W -f='${Version}' kwaro)"
newer_packages=("$newer_dist"/kwaro_"$newer_version"_*.deb)
[[ -f ${newer_packages[0]} ]] || fail "no package of version $newer_version in $newer_dist"
[[ $released_version != "$newer_version" ]] || fail "the released package is already $newer_version"

x11_session_enter "$@"
scratch="$(mktemp -d)"
trap 'x11_session_stop; rm -rf "$scratch"' EXIT
x11_session_start
handoff_recorder_start "$scratch"
accessible() { /usr/bin/python3 "$root/tests/desktop/accessible-query.py" "$@"; }
next_handoff() {
    local line
    read -r -t 30 -u "$handoffs" line || fail "nothing handed to xdg-open"
    printf '%s' "$line"
}

echo "--- kwaro $released_version open on $DISPLAY"
folder="$(cd "$(mktemp -d "$scratch/work.XXXXXX")" && pwd -P)"
(cd "$folder" && exec env -u BROWSER -u DEFAULT_BROWSER -u XDG_CURRENT_DESKTOP PATH="$recorder:$PATH" \
    QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 timeout 300 kwaro) &
pid=$!
x11_session_track "$pid"
window="$(window_named "^${title}\$")" ||
    fail "no window titled '$title'"
accessible window "$title" >/dev/null || fail "the window is not shown and active"

echo "--- apt install ${newer_packages[0]} while it runs"
apt_install "${newer_packages[0]}" || fail "apt could not install $newer_version over the running program"
[[ $(dpkg-query -W -f='${Version}' kwaro) == "$newer_version" ]] || fail "the package system does not hold $newer_version"
kill -0 "$pid" 2>/dev/null || fail "the running program ended with the upgrade"

echo "--- the running program after the upgrade"
read -r x y < <(accessible centre "Generuj zamówienie") || fail "no button 'Generuj zamówienie'"
xdotool mousemove --sync "$x" "$y" click 1
handoff="$(next_handoff)"
[[ $handoff == "file://$folder/$document" ]] || fail "xdg-open got '$handoff'"
[[ -s $folder/$document ]] || fail "no $document written into $folder"
wmctrl -i -c "$window"
status=0
wait "$pid" || status=$?
((status == 0)) || fail "kwaro ended with status $status"
[[ ! -e $folder/$document ]] || fail "$document is still there after the window closed"
[[ $(next_handoff) == "$home_page" ]] || fail "closing did not hand over the home page"
echo "document written and handed over, home page on closing: as before the upgrade"

echo "--- the next start"
answer="$(kwaro --version)"
[[ $answer == *"$newer_version"* ]] || fail "kwaro --version answers '$answer'"
echo "$answer"

echo "--- apt remove kwaro"
mapfile -t files < <(dpkg-query -L kwaro | while read -r path; do [[ -d $path ]] || echo "$path"; done)
((${#files[@]} > 0)) || fail "the package lists no files"
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kwaro >/dev/null
left=()
for path in "${files[@]}"; do
    [[ -e $path || -L $path ]] && left+=("$path")
done
((${#left[@]} == 0)) || fail "left behind: ${left[*]}"
[[ $(dpkg-query -W -f='${db:Status-Status}' kwaro 2>/dev/null || echo not-installed) == not-installed ]] ||
    fail "the package system still lists kwaro: $(dpkg-query -W -f='${db:Status-Status}' kwaro)"
echo "removed: none of its ${#files[@]} files left"
echo "Package upgrade: all checks passed"
