# The release's facts for the scripts, as shell assignments:
#   eval "$(cmake -P cmake/PrintReleaseFacts.cmake)"
# sets price_list, version, release_date, changelog_version,
# changelog_names_price_list (1 or 0), notice_address, download_page and
# apt_repository, from
# the same sources as the build (its default addresses).
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseFacts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/PublishingAddresses.cmake)
if(KWARO_CHANGELOG_NAMES_PRICE_LIST)
    set(_names 1)
else()
    set(_names 0)
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo
"price_list='${KWARO_PRICE_LIST}'
version='${KWARO_PRICE_LIST_VERSION}'
release_date='${KWARO_RELEASE_DATE}'
changelog_version='${KWARO_CHANGELOG_VERSION}'
changelog_names_price_list=${_names}
notice_address='${KWARO_RELEASE_NOTICE_URL}'
download_page='${KWARO_DOWNLOAD_PAGE_URL}'
apt_repository='${KWARO_APT_REPOSITORY_URL}'")
