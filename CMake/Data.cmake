# Copies Data/ beside the program.

file(GLOB_RECURSE data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Data/*)
if(data_files)
    add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/Data.stamp
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/Data ${QUILLAX_BIN}
        COMMAND ${CMAKE_COMMAND} -E touch ${PROJECT_BINARY_DIR}/Data.stamp
        DEPENDS ${data_files}
        COMMENT "Copying data files")
    add_custom_target(data ALL DEPENDS ${PROJECT_BINARY_DIR}/Data.stamp)
    add_dependencies(installation data)
endif()
