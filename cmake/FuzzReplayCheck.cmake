# Runs the replay driver's probe target over a corpus folder made for one case and checks
# how it ends and what it says:
#   cmake -DPROBE=program -DFOLDER=folder -DCASE=missing|empty|inputs -P FuzzReplayCheck.cmake
# missing: no folder; empty: a folder without files; inputs: two files, one of them empty,
# beside a subfolder that is not an input.
file(REMOVE_RECURSE "${FOLDER}")
if(CASE STREQUAL "empty")
  file(MAKE_DIRECTORY "${FOLDER}")
elseif(CASE STREQUAL "inputs")
  file(MAKE_DIRECTORY "${FOLDER}/subfolder")
  file(WRITE "${FOLDER}/a" "seed")
  file(WRITE "${FOLDER}/b" "")
elseif(NOT CASE STREQUAL "missing")
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

execute_process(COMMAND "${PROBE}" "${FOLDER}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
# The folder is the check's own scratch: nothing of it stays behind in the build tree.
file(REMOVE_RECURSE "${FOLDER}")
message(STATUS "exit status ${status}\n${out}${err}")

if(CASE STREQUAL "inputs")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the replay of two inputs failed")
  endif()
  if(NOT out MATCHES "probe: 4 bytes\nprobe: 0 bytes\n" OR NOT err MATCHES "2 inputs replayed")
    message(FATAL_ERROR "the replay did not hand over each file once, whole and in name order")
  endif()
else()
  # Exit status 1 is the driver's refusal; a crash or any other status is a failure.
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "a ${CASE} corpus folder ended with status ${status} instead of the refusal")
  endif()
  string(FIND "${err}" "${FOLDER}" named)
  if(named EQUAL -1 OR out MATCHES "probe:")
    message(FATAL_ERROR "the refusal of a ${CASE} corpus folder does not name it, or ran an input")
  endif()
endif()
