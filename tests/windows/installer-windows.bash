# The installer's windows as a user meets them, for the scripts that drive
# it under Wine, sourced after installed-program.bash (xdotool, ImageMagick):
#
#   $installer_caption                 # the installer's title
#   installer_window                   # its window, once shown
#   message_box_of WINDOW NAME         # a message box titled NAME, drawn,
#                                      # other than WINDOW
#   next_page WINDOW                   # Return, and the next page drawn
#   finish_page WINDOW                 # true on the finish page
#   install_interactively SETUP [PICTURE]  # past the mode and folder pages,
#                                      # "Zainstaluj" pressed; $setup, $installer

installer_caption="Instalator $display_name"

# An installer's window, and a message box of it: both carry its caption
# (or, for a refusal, the program's name); the box is the newer window.
installer_window() {
    window_named "^$installer_caption\$" ||
        fail "no window titled '$installer_caption'"
}
# A window drawn: its picture holds still between two looks.
window_picture() { import -window "$1" rgb:- 2>/dev/null | sha256sum; }
settled() {
    local again
    again="$(window_picture "$1")"
    [[ $again == "$picture" ]] || { picture="$again"; false; }
}
message_box_of() {
    local window="$1" name="$2" box="" picture=""
    found() {
        box="$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | grep -vx "$window" | head -n 1)"
        [[ -n $box ]]
    }
    wait_until 60 found || fail "no message box titled '$name'"
    wait_until 30 settled "$box" || fail "the message box '$name' is not drawn"
    echo "$box"
}
# The finish page: its side picture, dark blue on the whole (#000055),
# where the other pages are light grey.
finish_page() {
    local colour
    colour="$(import -window "$1" png:- 2>/dev/null |
        convert - -crop 40x100+10+100 +repage -scale '1x1!' -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}')"
    [[ -n $colour ]] && ((16#${colour:1:2} < 40 && 16#${colour:3:2} < 40 && 16#${colour:5:2} > 60))
}
# A page turned: the window's picture changes, then holds still.
next_page() {
    local window="$1" before picture
    before="$(window_picture "$window")"
    xdotool windowactivate --sync "$window" key Return
    changed() { picture="$(window_picture "$window")"; [[ $picture != "$before" ]]; }
    wait_until 30 changed || fail "the installer's page did not change"
    wait_until 30 settled "$window" || fail "the installer's page did not settle"
}

# Starts SETUP as a user does, goes past its mode page (kept as a picture
# named PICTURE, where one is named) and its folder page, and presses
# "Zainstaluj"; $setup is its process, $installer its window.
install_interactively() {
    (exec wine "$1") &
    setup=$!
    installer="$(installer_window)"
    next_page "$installer"
    [[ -z ${2:-} ]] || screenshot "$2"
    next_page "$installer"
    xdotool windowactivate --sync "$installer" key Return
}
