# Debian's changelog from pkg/changelog.in. Each entry is signed there with
# the day of its release, which Debian wants as an RFC 2822 time:
#    -- @KWARO_MAINTAINER@  2023-07-01
# becomes
#    -- KWARO <kwaro@kwaro.pl>  Sat, 01 Jul 2023 00:00:00 +0000
function(kwaro_write_changelog input output)
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/changelog-undated)
    configure_file(${input} ${filled} @ONLY)
    file(READ ${filled} text)
    set(day_pattern "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]")
    string(REGEX MATCHALL "\n -- [^\n]*  ${day_pattern}\n" signatures "${text}")
    foreach(signature IN LISTS signatures)
        string(REGEX MATCH "${day_pattern}\n$" day "${signature}")
        string(STRIP "${day}" day)
        execute_process(
            COMMAND date --utc --rfc-email --date=${day}
            OUTPUT_VARIABLE rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
            COMMAND_ERROR_IS_FATAL ANY)
        string(REGEX REPLACE "${day_pattern}\n$" "${rfc2822}\n" dated "${signature}")
        string(REPLACE "${signature}" "${dated}" text "${text}")
    endforeach()
    file(WRITE ${output} "${text}")
endfunction()
