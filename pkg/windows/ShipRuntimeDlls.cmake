# Run at install time: copies beside the program every DLL that the program
# and the given plugins load, found by reading their imports (objdump) and
# looked for in the given folders. An import found in none of them is
# Windows' own (tests/windows/check-shipped-imports.sh holds it to that).
#
# In:   KWARO_INSTALLED  the folder the program is installed in
#       KWARO_PROGRAM    the program there
#       KWARO_PLUGINS    the plugins as installed
#       KWARO_DLL_FOLDERS where the DLLs are looked for
#       KWARO_ORIGINS    a list of where each shipped file comes from: a
#                        line "name<TAB>path" is added for each DLL
#       KWARO_OBJDUMP, KWARO_STRIP, CMAKE_INSTALL_DO_STRIP (strips what it
#       ships, and the plugins)
#
# CMake's search takes an import's name in lower case, which finds nothing of
# "Qt6Core.dll" on a Linux file system: such names are matched here whatever
# their case, and their own imports read in turn.
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND "${KWARO_OBJDUMP}")

set(available)
foreach(folder IN LISTS KWARO_DLL_FOLDERS)
    file(GLOB dlls "${folder}/*.dll")
    list(APPEND available ${dlls})
endforeach()

set(shipped)
set(windows_own)
set(executables "${KWARO_PROGRAM}")
set(libraries)
set(modules ${KWARO_PLUGINS})
while(executables OR libraries OR modules)
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES ${executables}
        LIBRARIES ${libraries}
        MODULES ${modules}
        DIRECTORIES ${KWARO_DLL_FOLDERS}
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved)
    set(executables)
    set(modules)
    set(libraries)
    foreach(name IN LISTS unresolved)
        set(found "")
        foreach(candidate IN LISTS available)
            get_filename_component(candidate_name "${candidate}" NAME)
            string(TOLOWER "${candidate_name}" candidate_name)
            string(TOLOWER "${name}" wanted)
            if(candidate_name STREQUAL wanted)
                set(found "${candidate}")
                break()
            endif()
        endforeach()
        if(found)
            list(APPEND resolved "${found}")
        else()
            list(APPEND windows_own "${name}")
        endif()
    endforeach()
    foreach(dll IN LISTS resolved)
        list(FIND shipped "${dll}" at)
        if(at EQUAL -1)
            list(APPEND shipped "${dll}")
            list(APPEND libraries "${dll}")
        endif()
    endforeach()
endwhile()

list(REMOVE_DUPLICATES windows_own)
list(SORT windows_own CASE INSENSITIVE)
list(JOIN windows_own " " windows_own)
message(STATUS "Windows' own DLLs: ${windows_own}")
foreach(dll IN LISTS shipped)
    get_filename_component(name "${dll}" NAME)
    message(STATUS "Shipping: ${name}")
    file(COPY "${dll}" DESTINATION "${KWARO_INSTALLED}")
    file(APPEND "${KWARO_ORIGINS}" "${name}\t${dll}\n")
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND "${KWARO_STRIP}" --strip-unneeded "${KWARO_INSTALLED}/${name}" COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
if(CMAKE_INSTALL_DO_STRIP)
    foreach(plugin IN LISTS KWARO_PLUGINS)
        execute_process(COMMAND "${KWARO_STRIP}" --strip-unneeded "${plugin}" COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
