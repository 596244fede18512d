# Windows build: lingxi.exe, statically linked so that it needs no DLL that
# Windows lacks, with a Unicode entry point and an embedded manifest.
add_executable(lingxi WIN32
    src/win32/main.cpp
    src/win32/codepage_win32.cpp
    src/win32/win32_files.cpp
    src/win32/main_window.cpp
    src/win32/win32_controls.cpp
    src/win32/win32_desktop.cpp
    src/win32/win32_event_loop.cpp
    src/win32/win32_dialogs.cpp
    src/win32/ui_font.cpp
    src/win32/key_code_window.cpp
    src/win32/lingxi.rc
)
target_link_libraries(lingxi PRIVATE lingxi_core)
target_compile_definitions(lingxi PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX
                                          _WIN32_WINNT=0x0A00)
target_link_options(lingxi PRIVATE -municode -static -static-libgcc -static-libstdc++ -s)
target_link_libraries(lingxi PRIVATE comctl32 shlwapi ole32 oleaut32 uuid)
set_target_properties(lingxi PROPERTIES OUTPUT_NAME lingxi)

# The end-to-end tests' helper: finds the program's windows under Wine and
# reads or drives them from outside.
add_executable(lingxi_driver tests/e2e/driver.cpp)
target_compile_definitions(lingxi_driver PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_options(lingxi_driver PRIVATE -municode -static -static-libgcc -static-libstdc++)

# A window that records the clicks and keys a script sends it.
add_executable(lingxi_target WIN32 tests/e2e/target.cpp)
target_compile_definitions(lingxi_target PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_options(lingxi_target PRIVATE -municode -static -static-libgcc -static-libstdc++)
