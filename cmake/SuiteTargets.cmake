# Helpers that give every folder's library, tests and benchmarks the same shape.

# The CTest label of a folder: its path below the source root with "/" written as "-".
function(suite_folder_label out_var)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(REGEX REPLACE "/test$" "" rel "${rel}")
  string(REPLACE "/" "-" label "${rel}")
  set(${out_var} "${label}" PARENT_SCOPE)
endfunction()

# The build-system targets of `dir` and of every folder below it.
function(suite_targets_below out_var dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    suite_targets_below(below "${subdir}")
    list(APPEND targets ${below})
  endforeach()
  set(${out_var} "${targets}" PARENT_SCOPE)
endfunction()

# The test main of Qt test programs (QtTestMain.cpp), built once for all of them.
function(suite_qt_test_main)
  if(NOT TARGET suite_qt_test_main)
    find_package(Qt6 REQUIRED COMPONENTS Widgets)
    add_library(suite_qt_test_main STATIC "${PROJECT_SOURCE_DIR}/cmake/QtTestMain.cpp")
    target_link_libraries(suite_qt_test_main PUBLIC Qt6::Widgets GTest::gmock)
  endif()
endfunction()

# The headers nearly every test source includes, compiled once per test program.
set(SUITE_TEST_PRECOMPILED_HEADERS
  <gtest/gtest.h> <algorithm> <filesystem> <functional> <map> <memory> <optional> <string> <thread> <vector>)

# Test sources are compiled for debugging rather than speed: the code under test lives in the
# libraries, built as the configuration says, and optimising the test code's long generated
# functions took most of the suite's compile time.
function(suite_compile_test_sources target)
  target_compile_options(${target} PRIVATE -Og)
  target_precompile_headers(${target} PRIVATE ${SUITE_TEST_PRECOMPILED_HEADERS})
  # The compiler cache can keep what a precompiled header helped compile only when the
  # preprocessed text names the header instead of expanding it.
  if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -fpch-preprocess)
  endif()
endfunction()

# suite_add_tests([QT] SOURCES a.cpp b.cpp LIBRARIES lib...)
# Builds the test program of the current test/ folder and registers its tests with
# the folder's label. With QT the program makes a QApplication before the tests and runs
# on Qt's offscreen platform unless QT_QPA_PLATFORM names another, so that it needs no
# display however it is started. A QT test program may bring its own MAIN source instead,
# one that makes the application object its layer's programs make. Every test runs through
# PrivateFolders.sh, which gives it configuration and runtime folders of its own (see there).
function(suite_add_tests)
  cmake_parse_arguments(ARG "QT" "MAIN" "SOURCES;LIBRARIES" ${ARGN})
  suite_folder_label(label)
  set(target "${label}-tests")
  add_executable(${target} ${ARG_SOURCES})
  suite_compile_test_sources(${target})
  if(ARG_QT AND ARG_MAIN)
    target_sources(${target} PRIVATE ${ARG_MAIN})
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} Qt6::Widgets GTest::gmock)
  elseif(ARG_QT)
    suite_qt_test_main()
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} suite_qt_test_main)
  else()
    target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gmock GTest::gtest_main)
  endif()
  # CMake before 3.29 has no test launcher property; the emulator property is the one that
  # gtest_discover_tests puts before the program, both to list the tests and to run them.
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/cmake/PrivateFolders.sh")
  suite_discover_tests(${target} "${label}")
endfunction()

# Registers the tests of a GoogleTest program under the label, each named after its label.
# The program lists its tests right after it is linked: a list made when CTest starts is
# written in pieces, so two CTest runs that start together after a re-configure or a rebuild
# (both finding the list older than the program) wrote it over each other and left some tests
# in it twice, or none, for every later run.
function(suite_discover_tests target label)
  gtest_discover_tests(${target}
    DISCOVERY_MODE POST_BUILD
    PROPERTIES LABELS "${label}"
    TEST_PREFIX "${label}.")
endfunction()

# suite_add_benchmark(NAME name SOURCES a.cpp LIBRARIES lib...)
# Builds one Google Benchmark program into the build's bench/ folder, where ./x bench finds it.
function(suite_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark_main)
  set_target_properties(${ARG_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bench")
endfunction()
