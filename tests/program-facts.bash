# Sourced by the tests that run the built or installed program as its user
# does and look for it from outside: the title of its window, the name of
# the order document it writes in its working folder and the home page it
# hands to the desktop on closing. The program's own are in ui/Unit1.cpp,
# order/OrderGeneration.h and ui/DocumentationLinks.h; a change there is a
# change here.
# shellcheck shell=bash disable=SC2034
title=" KWARO - Program cennikowy 07.2023"
document="Zamowienie_KWARO.txt"
home_page="http://www.kwaro.pl"
