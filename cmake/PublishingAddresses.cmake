# Where the maker publishes each release, set when the program is built:
#   KWARO_RELEASE_NOTICE_URL  the notice of the newest release, which
#                             scripts/release.sh writes as dist/kwaro-latest.json
#                             and the program fetches once a run
#   KWARO_DOWNLOAD_PAGE_URL   the page the packages are downloaded from, which
#                             the program's "Nowy cennik" entry opens
#   KWARO_APT_REPOSITORY_URL  the maker's apt repository (scripts/release.sh
#                             writes it as dist/apt/), which the Debian package
#                             names to apt when it is built with the maker's key
#   KWARO_WEB_PAGE_URL        the web page, whose address with the order in
#                             its fragment is the link "Kopiuj link" writes
# Included by the project and by PrintReleaseFacts.cmake.
include_guard(GLOBAL)
set(KWARO_RELEASE_NOTICE_URL "http://www.kwaro.pl/kwaro-latest.json"
    CACHE STRING "The address of the notice of the newest release")
set(KWARO_DOWNLOAD_PAGE_URL "http://www.kwaro.pl/pobierz.html"
    CACHE STRING "The address of the page the releases are downloaded from")
set(KWARO_APT_REPOSITORY_URL "http://www.kwaro.pl/apt/"
    CACHE STRING "The address of the maker's apt repository")
set(KWARO_WEB_PAGE_URL "http://www.kwaro.pl/kalkulator/"
    CACHE STRING "The address of the published web page that opens order links")
foreach(_kwaro_address KWARO_RELEASE_NOTICE_URL KWARO_DOWNLOAD_PAGE_URL KWARO_APT_REPOSITORY_URL KWARO_WEB_PAGE_URL)
    if(NOT ${_kwaro_address} MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?/[!-~]*$")
        message(FATAL_ERROR "${_kwaro_address} is '${${_kwaro_address}}', not an http:// or https:// address of a page")
    endif()
endforeach()
