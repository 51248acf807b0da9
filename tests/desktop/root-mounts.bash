# Mounts into a Debian root, for the scripts that run a stage inside one in a
# mount namespace of their own (sourced). The namespace drops its mounts when
# it ends in any case; root_unmount_all takes them down as the stage ends, in
# the reverse order, so that the root is plain files again right after it.
#
#   root_mount [mount options] SOURCE TARGET   # mount(8), noted
#   trap root_unmount_all EXIT

root_mounts=()

root_mount() {
    mount "$@"
    root_mounts+=("${@: -1}")
}

root_unmount_all() {
    local i
    for ((i = ${#root_mounts[@]} - 1; i >= 0; i--)); do
        umount "${root_mounts[i]}" || umount --lazy "${root_mounts[i]}"
    done
}
