# What an installation of the release and of the trial build (2099.1) for
# every user leaves on the machine, for the scripts that install, upgrade
# and cut them short under Wine; sourced after installed-program.bash:
#
#   $exit_...                           # the installer's exit codes
#   installer_states_make_packages      # the release's and the trial's
#                                       # packages, where dist/ lacks them
# and after wine_session_start, with $scratch a folder of the script's own:
#   installer_states_read_packages      # $older, $newer, $older_version,
#                                       # $trial_version, $folder and the
#                                       # rest; each version's files as its
#                                       # zip has them
#   run_setup SETUP ARGUMENT...         # its exit code into $status
#   entry_version                       # the entry's DisplayVersion
#   whole_version [FOLDER [EXTRA]]      # the version FOLDER holds whole,
#                                       # besides the files listed in the
#                                       # file EXTRA, into $whole
#   nothing_left                        # no folder, menu entry, entry
#   uninstall_from FOLDER               # as the list of programs does
#   work_folder FOLDER                  # FOLDER marked as the installer's

trial_version=2099.1
entry='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\pl.kwaro.ProgramCennikowy'
folder_windows='C:\Program Files\KWARO'
# The mark of the installer's work folders beside the program's.
work_mark=folder-roboczy-instalatora.txt

# What the installer's exit codes say (pkg/windows/NSIS.template.in).
exit_program_running=3
exit_newer_installed=4
exit_old_version_stayed=6
exit_not_written=7
exit_another_running=8
exit_folder_taken=9
exit_unfinished=10

# Builds what the scripts install, when it is not built yet (needs root).
installer_states_make_packages() {
    [[ -f $(echo "$root"/dist/kwaro-*-win64-setup.exe) ]] || "$root/scripts/package-windows.sh" >/dev/null
    [[ -f $root/dist-$trial_version/kwaro-$trial_version-win64-setup.exe ]] ||
        KWARO_TRIAL_VERSION=$trial_version "$root/scripts/package-windows.sh" >/dev/null
}

# The release's and the trial build's installers (from KWARO_WINDOWS_DIST_DIR
# and KWARO_TRIAL_DIST_DIR, dist/ and dist-2099.1/ by default), and each
# version's files as its zip has them, into $scratch/files-VERSION; the
# folder of an installation for every user and its Start-menu entry.
installer_states_read_packages() {
    folder="$WINEPREFIX/drive_c/Program Files/KWARO"
    menu_entry="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$display_name.lnk"
    local release_dist="${KWARO_WINDOWS_DIST_DIR:-$root/dist}"
    local trial_dist="${KWARO_TRIAL_DIST_DIR:-$root/dist-$trial_version}"
    local found=("$release_dist"/kwaro-*-win64-setup.exe) version zip
    [[ -f ${found[0]} ]] || fail "no release installer in $release_dist"
    older="${found[0]}"
    older_version="${older##*/kwaro-}"
    older_version="${older_version%-win64-setup.exe}"
    newer="$trial_dist/kwaro-$trial_version-win64-setup.exe"
    [[ -f $newer ]] || fail "no $trial_version installer in $trial_dist"
    for version in "$older_version" "$trial_version"; do
        zip="${older%-setup.exe}.zip"
        [[ $version == "$older_version" ]] || zip="${newer%-setup.exe}.zip"
        rm -rf "$scratch/zip-$version"
        mkdir -p "$scratch/zip-$version"
        unzip -q "$zip" -d "$scratch/zip-$version"
        files_of "$scratch/zip-$version"/kwaro-* >"$scratch/files-$version"
    done
}

# The files under a folder, its uninstaller aside: "checksum  ./path" lines.
files_of() { (cd "$1" && find . -type f ! -path ./Odinstaluj.exe -print0 | sort -z | xargs -0 -r sha256sum); }

run_setup() {
    status=0
    wine "$@" || status=$?
}
entry_version() { registry_value "$entry" DisplayVersion; }

# The version a folder (the program's, unless named) holds whole: its files
# exactly, and its uninstaller, with the files listed in EXTRA ("checksum
# ./path" lines, a user's own) beside them and nothing else; into $whole,
# empty if it holds neither.
whole_version() {
    local version in="${1:-$folder}" extra held
    whole=""
    [[ -f $in/Odinstaluj.exe ]] || return 0
    extra="$(cat "${2:-/dev/null}")"
    held="$(files_of "$in")"
    expected() { cat "$scratch/files-$1" && if [[ -n $extra ]]; then printf '%s\n' "$extra"; fi; }
    for version in "$older_version" "$trial_version"; do
        if [[ $held == "$(expected "$version" | sort -k 2)" ]]; then
            whole="$version"
        fi
    done
}

# Nothing of the program on the machine: no folder (nor one beside it), no
# Start-menu entry, no entry among the installed programs.
nothing_left() {
    [[ -z $(ls -d "$folder"* "$menu_entry"* 2>/dev/null) && -z $(entry_version) ]]
}

# The uninstaller as Windows' list of installed programs runs it: it hands
# over to a copy of itself in the temporary folder ("~nsu2.tmp\Un.exe") and
# returns, so only the copy's end tells it has finished.
uninstall_from() {
    wine "$1/Odinstaluj.exe" /S
    gone() { ! pgrep -f '~nsu[^ ]*\.tmp.Un\.exe' >/dev/null && [[ ! -e $1/Odinstaluj.exe ]]; }
    wait_until 120 gone "$1" ||
        fail "left after the uninstall: $(ls -d "$1" "$folder"* "$menu_entry"* 2>/dev/null) $(entry_version)"
    [[ -z $(entry_version) && ! -e $menu_entry ]] || fail "the uninstall left the entry or the Start-menu entry"
}

# FOLDER marked as the installer marks its work folders.
work_folder() { printf 'folder roboczy\r\n' >"$1/$work_mark"; }
