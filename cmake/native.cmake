# Native build: the core with the iconv code-page conversion, its unit tests
# and the benchmarks; or, with LINGXI_THREAD_SANITIZER, the tests in which
# more than one thread works (the check worker, the runner, the application)
# under ThreadSanitizer.
option(LINGXI_SANITIZE "Build with address and undefined-behaviour sanitizers" ON)
option(LINGXI_THREAD_SANITIZER "Build the threaded tests alone, with ThreadSanitizer" OFF)
if(LINGXI_THREAD_SANITIZER)
    set(LINGXI_SANITIZERS -fsanitize=thread -fno-omit-frame-pointer)
    add_compile_options(${LINGXI_SANITIZERS})
    target_compile_options(lingxi_core PRIVATE ${LINGXI_SANITIZERS})
    add_link_options(-fsanitize=thread)
elseif(LINGXI_SANITIZE)
    set(LINGXI_SANITIZERS -fsanitize=address,undefined -fno-omit-frame-pointer
                          -fno-sanitize-recover=all)
    add_compile_options(${LINGXI_SANITIZERS})
    # The core was made before this file was read: it needs them too.
    target_compile_options(lingxi_core PRIVATE ${LINGXI_SANITIZERS})
    add_link_options(-fsanitize=address,undefined)
endif()

target_sources(lingxi_core PRIVATE src/base/codepage_iconv.cpp)

find_package(GTest REQUIRED)
add_library(lingxi_fakes STATIC tests/fakes/virtual_event_loop.cpp)
target_include_directories(lingxi_fakes PUBLIC tests)
target_link_libraries(lingxi_fakes PUBLIC lingxi_core GTest::gtest)

if(LINGXI_THREAD_SANITIZER)
    file(GLOB_RECURSE LINGXI_TEST_SOURCES CONFIGURE_DEPENDS
        tests/app/*_test.cpp tests/runner/*_test.cpp tests/fakes/*_test.cpp)
else()
    file(GLOB_RECURSE LINGXI_TEST_SOURCES CONFIGURE_DEPENDS
        tests/base/*_test.cpp tests/settings/*_test.cpp tests/scripts/*_test.cpp
        tests/app/*_test.cpp tests/fakes/*_test.cpp tests/runner/*_test.cpp
        tests/input/*_test.cpp tests/capture/*_test.cpp tests/origin/*_test.cpp
        tests/triggers/*_test.cpp tests/steps/*_test.cpp tests/recorder/*_test.cpp)
endif()
add_executable(lingxi_tests ${LINGXI_TEST_SOURCES})
# GoogleTest and GoogleMock are the heaviest part of every test file: read
# once, not once a file.
target_precompile_headers(lingxi_tests PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
target_include_directories(lingxi_tests PRIVATE tests/runner)
# Where the tests find the files that ship beside the program.
target_compile_definitions(lingxi_tests PRIVATE LINGXI_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(lingxi_tests PRIVATE lingxi_fakes GTest::gmock GTest::gtest_main)

enable_testing()
# The tests run as a few shards of the one binary, side by side: a process
# per test would spend most of its time starting up under the sanitizers.
set(LINGXI_TEST_SHARDS 4)
math(EXPR LINGXI_LAST_SHARD "${LINGXI_TEST_SHARDS} - 1")
foreach(shard RANGE ${LINGXI_LAST_SHARD})
    add_test(NAME lingxi_tests_${shard} COMMAND lingxi_tests --gtest_brief=1)
    set_tests_properties(lingxi_tests_${shard} PROPERTIES ENVIRONMENT
        "GTEST_TOTAL_SHARDS=${LINGXI_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
endforeach()

find_package(benchmark QUIET)
if(benchmark_FOUND AND NOT LINGXI_THREAD_SANITIZER)
    file(GLOB LINGXI_BENCH_SOURCES CONFIGURE_DEPENDS bench/*_bench.cpp)
    add_executable(lingxi_bench ${LINGXI_BENCH_SOURCES})
    target_link_libraries(lingxi_bench PRIVATE lingxi_fakes benchmark::benchmark
                                               benchmark::benchmark_main)
    # OpenCV's matchTemplate, the yardstick of the picture search, when its
    # libraries are installed (`tools/setup.sh bench`); never in the program.
    find_path(LINGXI_OPENCV_INCLUDE opencv2/imgproc.hpp PATH_SUFFIXES opencv4)
    find_library(LINGXI_OPENCV_CORE opencv_core)
    find_library(LINGXI_OPENCV_IMGPROC opencv_imgproc)
    if(LINGXI_OPENCV_INCLUDE AND LINGXI_OPENCV_CORE AND LINGXI_OPENCV_IMGPROC)
        target_compile_definitions(lingxi_bench PRIVATE LINGXI_BENCH_OPENCV)
        target_include_directories(lingxi_bench SYSTEM PRIVATE ${LINGXI_OPENCV_INCLUDE})
        target_link_libraries(lingxi_bench PRIVATE ${LINGXI_OPENCV_IMGPROC} ${LINGXI_OPENCV_CORE})
    endif()
endif()
