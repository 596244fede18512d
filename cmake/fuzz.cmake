# Fuzz build (clang, libFuzzer): the core with address and undefined-
# behaviour sanitizers and coverage, and one fuzzer per parser of outside
# input, in fuzz/. `make fuzz` runs them; `make test` runs each over its
# corpus and a few seconds more.
set(LINGXI_SANITIZERS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
add_compile_options(${LINGXI_SANITIZERS})
# The core was made before this file was read: it needs them too.
target_compile_options(lingxi_core PRIVATE ${LINGXI_SANITIZERS})
target_sources(lingxi_core PRIVATE src/base/codepage_iconv.cpp)

find_package(GTest REQUIRED)  # the scripted dialogs report surprises through it
add_library(lingxi_fakes STATIC tests/fakes/virtual_event_loop.cpp)
target_include_directories(lingxi_fakes PUBLIC tests)
target_link_libraries(lingxi_fakes PUBLIC lingxi_core GTest::gtest)

foreach(target send_keys settings_file steps pictures script_package)
    add_executable(fuzz_${target} fuzz/fuzz_${target}.cpp)
    target_link_libraries(fuzz_${target} PRIVATE lingxi_fakes)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer,address,undefined)
endforeach()
target_include_directories(fuzz_steps PRIVATE tests/runner)
