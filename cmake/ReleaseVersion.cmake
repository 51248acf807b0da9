# The version a price list gives: its year and month, and a third part for a
# corrected release of the same list.
#   07.2023, correction 0  ->  2023.7
#   07.2023, correction 1  ->  2023.7.1
#   12.2024, correction 0  ->  2024.12  (newer than 2024.7: parts compare as numbers)
# Stops the configuration with a message naming the setting when a value is
# not of its form.
function(kwaro_price_list_version price_list correction out_version)
    if(NOT price_list MATCHES "^(0[1-9]|1[0-2])\\.(2[0-9][0-9][0-9])$")
        message(FATAL_ERROR "catalogue/PriceListRelease.cmake: KWARO_PRICE_LIST is '${price_list}', "
                            "not a month and a year as MM.YYYY (for example 07.2023)")
    endif()
    set(year ${CMAKE_MATCH_2})
    math(EXPR month "${CMAKE_MATCH_1}")  # 07 -> 7
    if(NOT correction MATCHES "^(0|[1-9][0-9]?)$")
        message(FATAL_ERROR "catalogue/PriceListRelease.cmake: KWARO_PRICE_LIST_CORRECTION is "
                            "'${correction}', not 0 or the number of a corrected release (1 to 99)")
    endif()
    set(version "${year}.${month}")
    if(correction GREATER 0)
        string(APPEND version ".${correction}")
    endif()
    set(${out_version} ${version} PARENT_SCOPE)
endfunction()
