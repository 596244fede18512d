# Windows build: lingxi.exe, statically linked so that it needs no DLL that
# Windows lacks, with a Unicode entry point and an embedded manifest.
set(LINGXI_WIN32_DEFINITIONS UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
set(LINGXI_STATIC_LINK -municode -static -static-libgcc -static-libstdc++)

# The adapters, shared by the program and the contract test.
add_library(lingxi_win32 STATIC
    src/win32/codepage_win32.cpp
    src/win32/win32_files.cpp
    src/win32/win32_controls.cpp
    src/win32/win32_desktop.cpp
    src/win32/win32_session.cpp
    src/win32/win32_top_windows.cpp
    src/win32/win32_screenshot.cpp
    src/win32/win32_event_loop.cpp
    src/win32/win32_dialogs.cpp
    src/win32/ui_font.cpp
    src/win32/key_code_window.cpp
    src/win32/win32_direct_input.cpp
    src/win32/hotkey_window.cpp
    src/win32/win32_input_hooks.cpp
)
target_compile_definitions(lingxi_win32 PUBLIC ${LINGXI_WIN32_DEFINITIONS})
# dinput8 gives the standard data formats only: DirectInput8Create itself is
# looked up at start, so that a missing library gets its own message.
target_link_libraries(lingxi_win32 PUBLIC lingxi_core comctl32 ole32 oleaut32 uuid dinput8 dxguid advapi32 shcore)
# The core needs the code-page functions, which live with the adapters.
target_link_libraries(lingxi_core PUBLIC lingxi_win32)

include(cmake/version.cmake)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/lingxi.ico
    COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make_icon.py ${CMAKE_BINARY_DIR}/lingxi.ico
    DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icon.py
    COMMENT "Drawing the icon")
set_source_files_properties(src/win32/lingxi.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/lingxi.ico;${CMAKE_BINARY_DIR}/version.h")
add_executable(lingxi WIN32 src/win32/main.cpp src/win32/main_window.cpp
    src/win32/main_window_layout.cpp src/win32/lingxi.rc)
# windres finds the icon and version.h in the build folder, the manifest
# beside the script.
target_include_directories(lingxi PRIVATE ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}/src/win32)
target_link_libraries(lingxi PRIVATE lingxi_win32)
target_link_options(lingxi PRIVATE ${LINGXI_STATIC_LINK} -s)
set_target_properties(lingxi PROPERTIES OUTPUT_NAME lingxi)

# The end-to-end tests' helper: finds the program's windows under Wine and
# reads or drives them from outside.
add_executable(lingxi_driver tests/e2e/driver.cpp)
target_compile_definitions(lingxi_driver PRIVATE ${LINGXI_WIN32_DEFINITIONS})
target_link_options(lingxi_driver PRIVATE ${LINGXI_STATIC_LINK})

# The control rules on real controls.
add_executable(lingxi_contract tests/e2e/contract.cpp)
target_include_directories(lingxi_contract PRIVATE tests)
target_link_libraries(lingxi_contract PRIVATE lingxi_win32)
target_link_options(lingxi_contract PRIVATE ${LINGXI_STATIC_LINK})

# The files rules on the Windows files.
add_executable(lingxi_files_contract tests/e2e/files_contract.cpp)
target_include_directories(lingxi_files_contract PRIVATE tests)
target_link_libraries(lingxi_files_contract PRIVATE lingxi_win32)
target_link_options(lingxi_files_contract PRIVATE ${LINGXI_STATIC_LINK})

# A window that records the clicks and keys a script sends it.
add_executable(lingxi_target WIN32 tests/e2e/target.cpp)
target_compile_definitions(lingxi_target PRIVATE ${LINGXI_WIN32_DEFINITIONS})
target_link_options(lingxi_target PRIVATE ${LINGXI_STATIC_LINK})

# Holds a file open without sharing for a while, as another program may.
add_executable(lingxi_holder tests/e2e/holder.cpp)
target_compile_definitions(lingxi_holder PRIVATE ${LINGXI_WIN32_DEFINITIONS})
target_link_options(lingxi_holder PRIVATE ${LINGXI_STATIC_LINK})
