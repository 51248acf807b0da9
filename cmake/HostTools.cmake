# The tools that run during the build (the lettering writer, the icon
# renderer) for the build machine, when the program is built for another
# system: a build of their own inside this one (host-tools/), from the same
# sources, configured with KWARO_HOST_TOOLS_ONLY. They appear here under
# their usual target names, so the rules that run them are the same in both
# builds. A trial build of the same sources under another version
# (scripts/package-windows.sh) names the release build's folder of them in
# KWARO_HOST_TOOLS_DIR and builds them no second time.
include(ExternalProject)

set(KWARO_HOST_TOOLS_DIR ${PROJECT_BINARY_DIR}/host-tools CACHE PATH
    "Build folder of the build tools for the build machine")
set(kwaro_host_build ${KWARO_HOST_TOOLS_DIR})
set(kwaro_host_tools
    kwaro_lettering_writer tools/lettering
    kwaro_icon_renderer tools/icons)

set(kwaro_host_targets)
set(kwaro_host_paths)
while(kwaro_host_tools)
    list(POP_FRONT kwaro_host_tools tool folder)
    list(APPEND kwaro_host_targets ${tool})
    list(APPEND kwaro_host_paths ${kwaro_host_build}/${folder}/${tool})
    add_executable(${tool} IMPORTED GLOBAL)
    set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${kwaro_host_build}/${folder}/${tool})
    add_dependencies(${tool} kwaro_host_tools)
endwhile()

# Built every time, as cheaply as any up-to-date build: a change to the
# drawing must reach the icons.
ExternalProject_Add(kwaro_host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${kwaro_host_build}
    CMAKE_ARGS -DKWARO_HOST_TOOLS_ONLY=ON -DCMAKE_BUILD_TYPE=Release
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${kwaro_host_build} --target ${kwaro_host_targets}
    BUILD_BYPRODUCTS ${kwaro_host_paths}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
