# The fuzz targets of the readers of outside bytes, each in a fuzz/ folder beside the library
# it tries. A target's source defines LLVMFuzzerTestOneInput, and may define
# LLVMFuzzerInitialize, as libFuzzer asks; it keeps its seeds in corpus/<Name>/ beside it.
#
# Built by clang, a target is a libFuzzer program, and its test runs it once over its seeds.
# The fuzz preset (SUITE_FUZZ) instruments every library for coverage too; a fuzzing run is:
#   cmake --preset fuzz && cmake --build --preset fuzz && ctest --preset fuzz
#   build/fuzz/engine/enja/dict/fuzz/engine-enja-dict-ReaderFuzz -max_total_time=600 \
#     /tmp/dict-corpus engine/enja/dict/fuzz/corpus/ReaderFuzz
# libFuzzer writes the new inputs it finds into the first folder it is given (made first
# with mkdir -p) and only reads the others, so the seeds stay as they are.
#
# Built by any other compiler, a target is linked with the replay driver (FuzzReplay.cpp), and
# its test feeds it every seed, so that every build compiles and runs every fuzz target.

if(SUITE_FUZZ OR CMAKE_CXX_COMPILER_ID MATCHES Clang)
  set(SUITE_FUZZ_LIBFUZZER ON)
else()
  set(SUITE_FUZZ_LIBFUZZER OFF)
endif()

# Every fuzz target, so that `cmake --build ... --target fuzzers` builds them alone.
add_custom_target(fuzzers)

if(NOT SUITE_FUZZ_LIBFUZZER)
  # Targets may take their input apart with libFuzzer's FuzzedDataProvider, a header that
  # clang finds among its own; another compiler gets it from compiler-rt's development
  # package (libclang-rt-dev), copied alone so that none of clang's other headers is seen.
  file(GLOB fuzzed_data_providers "/usr/lib/llvm-*/lib/clang/*/include/fuzzer/FuzzedDataProvider.h")
  list(SORT fuzzed_data_providers COMPARE NATURAL ORDER DESCENDING)
  if(NOT fuzzed_data_providers)
    message(FATAL_ERROR "The fuzz targets need fuzzer/FuzzedDataProvider.h from libclang-rt-dev; ./x deps installs it")
  endif()
  list(GET fuzzed_data_providers 0 fuzzed_data_provider)
  configure_file("${fuzzed_data_provider}" "${PROJECT_BINARY_DIR}/fuzz-include/fuzzer/FuzzedDataProvider.h" COPYONLY)

  add_library(suite_fuzz_replay STATIC "${PROJECT_SOURCE_DIR}/cmake/FuzzReplay.cpp")
  target_include_directories(suite_fuzz_replay SYSTEM PUBLIC "${PROJECT_BINARY_DIR}/fuzz-include")

  # The driver's own checks: it refuses a missing or empty corpus folder, naming it, and
  # hands every file of a folder to the target.
  add_executable(suite_fuzz_replay_probe "${PROJECT_SOURCE_DIR}/cmake/FuzzReplayProbe.cpp")
  target_link_libraries(suite_fuzz_replay_probe PRIVATE suite_fuzz_replay)
  foreach(check IN ITEMS RefusesMissingFolder:missing RefusesEmptyFolder:empty ReplaysEveryFile:inputs)
    string(REPLACE ":" ";" check "${check}")
    list(GET check 0 name)
    list(GET check 1 case)
    add_test(NAME cmake.FuzzReplay.${name}
             COMMAND "${CMAKE_COMMAND}" "-DPROBE=$<TARGET_FILE:suite_fuzz_replay_probe>"
                     "-DFOLDER=${PROJECT_BINARY_DIR}/fuzz-replay-check-${case}" "-DCASE=${case}"
                     -P "${PROJECT_SOURCE_DIR}/cmake/FuzzReplayCheck.cmake")
    set_tests_properties(cmake.FuzzReplay.${name} PROPERTIES LABELS cmake)
  endforeach()
endif()

# suite_add_fuzzer(Name [SOURCES more.cpp...] LIBRARIES lib... [CORPUS folder...]
#                  [DEPENDS target...] [DEFINITIONS NAME=value...])
# Builds Name.cpp of the current fuzz/ folder, with the further SOURCES, into the program
# <owner>-<Name>, where <owner> is the label of the folder that holds the fuzz/ folder
# (engine/enja/dict/fuzz/ReaderFuzz.cpp gives engine-enja-dict-ReaderFuzz), and registers
# its test <label>.<Name> with the fuzz folder's label (engine-enja-dict-fuzz), run over
# corpus/<Name>/ and the further CORPUS folders. DEPENDS names targets that make those
# folders' files or the files the target reads.
function(suite_add_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;CORPUS;DEPENDS;DEFINITIONS" ${ARGN})
  suite_folder_label(label)
  string(REGEX REPLACE "-fuzz$" "" owner "${label}")
  set(target "${owner}-${name}")
  add_executable(${target} ${name}.cpp ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES})
  target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  if(ARG_DEPENDS)
    add_dependencies(${target} ${ARG_DEPENDS})
  endif()
  add_dependencies(fuzzers ${target})

  set(corpus "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}" ${ARG_CORPUS})
  if(SUITE_FUZZ_LIBFUZZER)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    # The first folder is the one libFuzzer would write to: one in the build tree.
    set(found "${CMAKE_CURRENT_BINARY_DIR}/found-${name}")
    file(MAKE_DIRECTORY "${found}")
    add_test(NAME ${label}.${name} COMMAND ${target} -runs=0 "${found}" ${corpus})
  else()
    target_link_libraries(${target} PRIVATE suite_fuzz_replay)
    add_test(NAME ${label}.${name} COMMAND ${target} ${corpus})
  endif()
  set_tests_properties(${label}.${name} PROPERTIES LABELS "${label}")
endfunction()
