# The program's version, from `git describe`: a tag vX.Y.Z gives X.Y.Z (and
# the commits since it as the fourth number); without a tag, 0.0.0 and the
# commit; outside git, 0.0.0. Written to version.h for the resources and
# to LINGXI_VERSION_TEXT for the release's file name.
execute_process(
    COMMAND git describe --tags --always --dirty
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE LINGXI_DESCRIBE
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE LINGXI_DESCRIBE_FAILED)
set(LINGXI_VERSION_MAJOR 0)
set(LINGXI_VERSION_MINOR 0)
set(LINGXI_VERSION_PATCH 0)
set(LINGXI_VERSION_BUILD 0)
if(LINGXI_DESCRIBE_FAILED OR LINGXI_DESCRIBE STREQUAL "")
    set(LINGXI_VERSION_TEXT "0.0.0")
elseif(LINGXI_DESCRIBE MATCHES "^v?([0-9]+)\\.([0-9]+)\\.([0-9]+)(-([0-9]+)-g)?")
    set(LINGXI_VERSION_MAJOR ${CMAKE_MATCH_1})
    set(LINGXI_VERSION_MINOR ${CMAKE_MATCH_2})
    set(LINGXI_VERSION_PATCH ${CMAKE_MATCH_3})
    if(CMAKE_MATCH_5)
        set(LINGXI_VERSION_BUILD ${CMAKE_MATCH_5})
    endif()
    string(REGEX REPLACE "^v" "" LINGXI_VERSION_TEXT "${LINGXI_DESCRIBE}")
else()
    set(LINGXI_VERSION_TEXT "0.0.0-${LINGXI_DESCRIBE}")
endif()
configure_file(${CMAKE_SOURCE_DIR}/src/win32/version.h.in ${CMAKE_BINARY_DIR}/version.h @ONLY)
file(WRITE ${CMAKE_BINARY_DIR}/version.txt "${LINGXI_VERSION_TEXT}\n")
