#!/usr/bin/env bash
# scripts/release.sh refuses, before writing anything, what must not become a
# release: a work tree with changes not committed, and a changelog whose
# newest entry does not name the version and the price list of
# catalogue/PriceListRelease.cmake. Each case is a commit (or a change) in a
# throwaway clone of this one; its release folder holds a file of its own,
# which a refusal leaves alone.
#
#   tests/release/release-refusals.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

failures=0
# refused <name> <expected part of the message> <change, run in the clone>
refused() {
    local name=$1 expected=$2 change=$3 output status=0
    local clone="$work/$name"
    git clone -q "$root" "$clone"
    git -C "$clone" -c user.name=test -c user.email=test@localhost commit -q --allow-empty -m base
    (cd "$clone" && eval "$change")
    mkdir -p "$clone/dist" && echo kept >"$clone/dist/earlier-file"
    output="$(cd "$clone" && ./scripts/release.sh --no-check 2>&1)" || status=$?
    if ((status != 1)) || [[ $output != *"$expected"* ]] || [[ $output != *"nothing was written"* ]] ||
        [[ $(ls "$clone/dist") != earlier-file ]]; then
        echo "FAILED: $name: exit $status, dist holds '$(ls "$clone/dist" | tr '\n' ' ')', said:" >&2
        echo "$output" >&2
        failures=$((failures + 1))
    else
        echo "refused: $name"
    fi
}
commit='git -c user.name=test -c user.email=test@localhost commit -q -am change'

refused "a change not committed" "changes that are not committed" \
    "echo '# edited' >>README.md"
refused "the price list raised, no entry for it" "is for 2023.7: write the entry for 2099.1 first" \
    "sed -i 's/\"07.2023\"/\"01.2099\"/' catalogue/PriceListRelease.cmake && $commit"
refused "an entry for the version without the price list" "does not name the price list 01.2099" \
    "sed -i 's/\"07.2023\"/\"01.2099\"/' catalogue/PriceListRelease.cmake &&
     sed -i '1s/(2023.7)/(2099.1)/' pkg/changelog.in && $commit"
refused "a corrected release without its entry" "is for 2023.7: write the entry for 2023.7.1 first" \
    "sed -i 's/CORRECTION 0/CORRECTION 1/' catalogue/PriceListRelease.cmake && $commit"
refused "a price list that is no date" "KWARO_PRICE_LIST is '2023.07'" \
    "sed -i 's/\"07.2023\"/\"2023.07\"/' catalogue/PriceListRelease.cmake && $commit"
((failures == 0)) || exit 1
