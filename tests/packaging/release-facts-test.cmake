# The version a price list gives, and what a release reads from its
# changelog's newest entry (cmake/ReleaseVersion.cmake,
# cmake/ReleaseFacts.cmake):
#   cmake -DWORK_DIR=<folder> -P release-facts-test.cmake
# A setting that is not of its form must stop the configuration: each such
# case runs in a cmake of its own, whose failure is the expected outcome.
cmake_minimum_required(VERSION 3.25)
get_filename_component(root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
include(${root}/cmake/ReleaseVersion.cmake)

if(DEFINED ONE_PRICE_LIST)
    kwaro_price_list_version("${ONE_PRICE_LIST}" "${ONE_CORRECTION}" version)
    message("gave ${version}")
    return()
endif()

set(failures 0)
macro(expect what got expected)
    if(NOT "${got}" STREQUAL "${expected}")
        message(SEND_ERROR "${what}: '${got}', expected '${expected}'")
        math(EXPR failures "${failures} + 1")
    endif()
endmacro()

# price list | correction | version ("stops" when the setting is refused)
set(version_cases
    "07.2023|0|2023.7"
    "01.2099|0|2099.1"
    "12.2024|0|2024.12"
    "07.2023|1|2023.7.1"
    "07.2023|12|2023.7.12"
    "7.2023|0|stops"      # the month has two digits, as the title shows it
    "13.2023|0|stops"
    "00.2023|0|stops"
    "07/2023|0|stops"
    "07.23|0|stops"
    "2023.7|0|stops"      # the version where the list belongs
    "07.2023||stops"
    "07.2023|01|stops"
    "07.2023|-1|stops"
    "07.2023|a|stops")
foreach(case IN LISTS version_cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 price_list)
    list(GET fields 1 correction)
    list(GET fields 2 expected)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DONE_PRICE_LIST=${price_list} -DONE_CORRECTION=${correction}
                -P ${CMAKE_CURRENT_LIST_FILE}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status EQUAL 0)
        string(REGEX REPLACE "^gave ([^\n]*)\n.*" "\\1" got "${output}")
    elseif(output MATCHES "catalogue/PriceListRelease.cmake: KWARO_PRICE_LIST")
        set(got stops)
    else()
        set(got "failed otherwise: ${output}")
    endif()
    expect("${price_list}, correction '${correction}'" "${got}" "${expected}")
endforeach()

# The newest entry of a changelog: its version, its date and whether it
# names the price list 01.2099.
include(${root}/cmake/ReleaseFacts.cmake)
set(older_entry "
kwaro (2023.7) stable; urgency=medium

  * Price list 07.2023.

 -- @KWARO_MAINTAINER@  2023-07-01
")
function(expect_newest_entry name entry expected_version expected_date expected_names)
    file(WRITE ${WORK_DIR}/changelog.in "${entry}${older_entry}")
    kwaro_newest_changelog_entry(${WORK_DIR}/changelog.in "01.2099" version date names)
    expect("${name}: version" "${version}" "${expected_version}")
    expect("${name}: date" "${date}" "${expected_date}")
    expect("${name}: names the list" "${names}" "${expected_names}")
    set(failures ${failures} PARENT_SCOPE)
endfunction()
set(signed " -- @KWARO_MAINTAINER@  2099-01-02\n")
expect_newest_entry("named" "kwaro (2099.1) stable; urgency=medium\n\n  * Price list 01.2099.\n\n${signed}"
                    2099.1 2099-01-02 TRUE)
expect_newest_entry("named last on its line" "kwaro (2099.1) stable; urgency=medium\n\n  * New prices: 01.2099\n\n${signed}"
                    2099.1 2099-01-02 TRUE)
expect_newest_entry("the list only in the older entry"
                    "kwaro (2023.7.1) stable; urgency=medium\n\n  * Prices of 07.2023, corrected.\n\n${signed}"
                    2023.7.1 2099-01-02 FALSE)
expect_newest_entry("a longer number is not the list"
                    "kwaro (2099.1) stable; urgency=medium\n\n  * Item 101.20995.\n\n${signed}"
                    2099.1 2099-01-02 FALSE)
expect_newest_entry("a signature without a date"
                    "kwaro (2099.1) stable; urgency=medium\n\n  * Price list 01.2099.\n\n -- @KWARO_MAINTAINER@\n"
                    2099.1 "" TRUE)
expect_newest_entry("no version" "kwaro stable; urgency=medium\n\n  * Price list 01.2099.\n\n${signed}"
                    "" 2099-01-02 TRUE)

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} expectation(s) not met")
endif()
