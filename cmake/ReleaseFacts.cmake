# What a release says of itself, from its two sources: the price list's
# setting (catalogue/PriceListRelease.cmake) and the changelog's newest entry
# (pkg/changelog.in). Included by the project and by PrintReleaseFacts.cmake,
# which hands the same facts to the scripts. Sets:
#   KWARO_PRICE_LIST                  "07.2023"
#   KWARO_PRICE_LIST_VERSION          "2023.7" (the version the list gives)
#   KWARO_RELEASE_DATE                "2023-07-01" (the newest entry's date)
#   KWARO_CHANGELOG_VERSION           "2023.7" (the newest entry's version)
#   KWARO_CHANGELOG_NAMES_PRICE_LIST  TRUE when that entry names the list
include_guard(GLOBAL)
get_filename_component(_kwaro_root ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
include(${_kwaro_root}/catalogue/PriceListRelease.cmake)

include(${CMAKE_CURRENT_LIST_DIR}/ReleaseVersion.cmake)
kwaro_price_list_version("${KWARO_PRICE_LIST}" "${KWARO_PRICE_LIST_CORRECTION}" KWARO_PRICE_LIST_VERSION)

# The changelog's newest entry: its first line names the version, a line of
# its changes the price list, its signature line the date:
#   @PROJECT_NAME@ (2023.7) stable; urgency=medium
#
#     * Price list 07.2023.
#
#    -- @KWARO_MAINTAINER@  2023-07-01
function(kwaro_newest_changelog_entry changelog price_list out_version out_date out_names_price_list)
    file(READ ${changelog} text)
    string(REGEX MATCH "^[^\n]*" header "${text}")
    set(version "")
    if(header MATCHES "^[^ ]+ \\(([0-9A-Za-z.+~-]+)\\)")
        set(version "${CMAKE_MATCH_1}")
    endif()
    # The entry ends at its signature line, the first of the file.
    set(date "")
    set(entry "${text}")
    string(FIND "${text}" "\n -- " end)
    if(end GREATER -1)
        string(SUBSTRING "${text}" 0 ${end} entry)
        string(SUBSTRING "${text}" ${end} -1 signature)
        if(signature MATCHES "^\n -- [^\n]*  ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])(\n|$)")
            set(date "${CMAKE_MATCH_1}")
        endif()
    endif()
    string(REPLACE "." "\\." list_pattern "${price_list}")
    if(entry MATCHES "\n  [^\n]*[^0-9.\n]${list_pattern}([^0-9]|$)")
        set(names TRUE)
    else()
        set(names FALSE)
    endif()
    set(${out_version} "${version}" PARENT_SCOPE)
    set(${out_date} "${date}" PARENT_SCOPE)
    set(${out_names_price_list} ${names} PARENT_SCOPE)
endfunction()

set(_kwaro_changelog ${_kwaro_root}/pkg/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_kwaro_changelog})
kwaro_newest_changelog_entry(${_kwaro_changelog} "${KWARO_PRICE_LIST}"
                             KWARO_CHANGELOG_VERSION KWARO_RELEASE_DATE KWARO_CHANGELOG_NAMES_PRICE_LIST)
if(KWARO_RELEASE_DATE STREQUAL "")
    message(FATAL_ERROR "pkg/changelog.in: the newest entry ends with no signature line dated as "
                        "' -- @KWARO_MAINTAINER@  YYYY-MM-DD'")
endif()
