# Sourced by the tests that run the built or installed program as its user
# does and look for it from outside: its version and the title of its
# window, both from the price list's one setting (as the build reads it);
# the name of the order document it writes in its working folder and the
# home page it hands to the desktop on closing; the addresses it asks for the
# newest release and opens for its download. The program's own texts are
# in ui/Unit1.cpp, order/OrderGeneration.h and ui/DocumentationLinks.h; a
# change there is a change here.
# shellcheck shell=bash disable=SC2034
# A test that runs where CMake is not (a Debian 13 root) hands the facts it
# read on the build machine on in KWARO_TEST_RELEASE_FACTS.
if [[ -n ${KWARO_TEST_RELEASE_FACTS:-} ]]; then
    release_facts="$KWARO_TEST_RELEASE_FACTS"
else
    release_facts="$(cmake -P "$(dirname "${BASH_SOURCE[0]}")/../cmake/PrintReleaseFacts.cmake")"
fi
release_fact() { sed -n "s/^$1='\(.*\)'\$/\1/p" <<<"$release_facts"; }
price_list="$(release_fact price_list)"
program_version="$(release_fact version)"
title=" KWARO - Program cennikowy $price_list"
document="Zamowienie_KWARO.txt"
home_page="http://www.kwaro.pl"
# Where it asks for the notice of the newest release, and the page its
# "Nowy cennik" entry opens.
notice_address="$(release_fact notice_address)"
download_page="$(release_fact download_page)"
