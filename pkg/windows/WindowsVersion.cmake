# Windows' version fields hold four numbers: 2023.7 -> 2023.7.0.0, and
# 2023.7.1 (a corrected release of a price list) -> 2023.7.1.0. Sets
# KWARO_WINDOWS_VERSION ("2023.7.0.0", for NSIS) and
# KWARO_WINDOWS_VERSION_NUMBERS ("2023, 7, 0, 0", for a resource script).
set(KWARO_WINDOWS_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
    if(PROJECT_VERSION_${part} STREQUAL "")
        string(APPEND KWARO_WINDOWS_VERSION .0)
    else()
        string(APPEND KWARO_WINDOWS_VERSION .${PROJECT_VERSION_${part}})
    endif()
endforeach()
string(REPLACE "." ", " KWARO_WINDOWS_VERSION_NUMBERS ${KWARO_WINDOWS_VERSION})
