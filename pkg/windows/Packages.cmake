# CPack's installer and zip of the installed folder, for the program
# (pkg/windows/CMakeLists.txt) and for the stand-in folder of the installer's
# test (tests/windows/installer-fixture/). Expects the project's identity
# (PROJECT_NAME, PROJECT_VERSION, KWARO_ORGANISATION, KWARO_APP_ID,
# KWARO_DISPLAY_NAME, KWARO_ORGANISATION_DOMAIN) and the installer's icon
# (KWARO_WINDOWS_ICON).
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VENDOR ${KWARO_ORGANISATION})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
include(${CMAKE_CURRENT_LIST_DIR}/WindowsVersion.cmake)
set(CPACK_NSIS_KWARO_WINDOWS_VERSION ${KWARO_WINDOWS_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(KWARO_INSTALLER_FILE_NAME ${CPACK_PACKAGE_FILE_NAME}-setup)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${KWARO_ORGANISATION})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${KWARO_APP_ID})
set(CPACK_NSIS_DISPLAY_NAME ${KWARO_DISPLAY_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${KWARO_DISPLAY_NAME})
set(CPACK_NSIS_MUI_ICON ${KWARO_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${KWARO_WINDOWS_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT "http://www.${KWARO_ORGANISATION_DOMAIN}")
set(CPACK_NSIS_EXECUTABLE makensis)
set(CPACK_STRIP_FILES ON)
# Signing, when the maker's certificate is given, comes before this
# (CPackOptions.cmake.in).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DateStagedFiles.cmake)
# Our own installer script: Polish only, one Start-menu entry, no shortcut
# to the uninstaller (Windows' list of installed programs has it).
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
# Its includes, one concern each (FolderWork.nsh and the other .nsh files
# beside it), are found in this folder.
set(CPACK_NSIS_KWARO_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CPACK_NSIS_KWARO_PROGRAM ${PROJECT_NAME}.exe)
set(CPACK_NSIS_KWARO_UNINSTALLER Odinstaluj.exe)
# The running program's marks, as ui/RunningMarkWindows.cpp names them.
set(CPACK_NSIS_KWARO_RUNNING_MARK ${KWARO_APP_ID})
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackOptions.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/CPackOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_BINARY_DIR}/CPackOptions.cmake)
include(CPack)
