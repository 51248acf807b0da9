# The price list this program prices by, and so its release: a new price
# list changes PriceList.cpp (and the tables beside it) and these lines,
# then gets its changelog entry (pkg/changelog.in). docs/publishing.md has the
# whole recipe.

# The list's month and year, as the window's title and the package show it.
set(KWARO_PRICE_LIST "07.2023")

# 0 for the first release of this list; 1, 2, ... for a corrected release of
# the same list (a fixed fault, not new prices). The version follows:
#   07.2023, 0  ->  2023.7
#   07.2023, 1  ->  2023.7.1
set(KWARO_PRICE_LIST_CORRECTION 0)
