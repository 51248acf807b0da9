# Run by CPack on the folder it is about to pack, for each package: every
# file and folder in it dated by the last commit (SOURCE_DATE_EPOCH), since
# the installer keeps each file's time and sets it on the installed file;
# dated by the build, two builds of one commit would differ.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${CPACK_TEMPORARY_DIRECTORY}
                            ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
