# Run by CPack on the folder it is about to pack, for each package, when the
# maker's certificate was given (CPackOptions.cmake): every program and
# library in it signed, after CPack has stripped them (stripping a signed
# file would break its signature) and before DateStagedFiles.cmake dates
# them.
file(GLOB_RECURSE shipped "${CPACK_TEMPORARY_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_DIRECTORY}/*.dll")
list(SORT shipped)
execute_process(COMMAND ${CPACK_KWARO_SIGN_COMMAND} ${shipped} COMMAND_ERROR_IS_FATAL ANY)
