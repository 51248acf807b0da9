# The time every package of a build carries, sourced by the packaging
# scripts: SOURCE_DATE_EPOCH as given, else the last commit's time, so that
# two builds of one commit, wherever and whenever they run, write the same
# bytes. CPack (its DEB and ZIP archives) and the other tools read it from
# the environment.
#
#   source scripts/source-date-epoch.bash   # exports SOURCE_DATE_EPOCH

if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH="$(git -C "$(dirname "${BASH_SOURCE[0]}")/.." log -1 --format=%ct 2>/dev/null)" || {
        echo "SOURCE_DATE_EPOCH is not set and git cannot tell the last commit's time" >&2
        return 1
    }
fi
export SOURCE_DATE_EPOCH
