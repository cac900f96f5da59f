cmake_minimum_required(VERSION 3.25)
# The program on the command line, as a user types it in a terminal:
# 1. --help and --version print and exit 0, with no display at all;
# 2. --split, --join and --verify run with no display either: the parts' list passes
#    sha256sum -c, the join gives the file back, a bad size is a usage error (2);
# 3. the editor without a graphical session, or with a display that does not answer,
#    says so in one line on standard error and exits 1 (Qt alone would abort);
# 4. an unknown option is refused with status 2 and a usage line naming it, with or
#    without a display, even beside a file of its name;
# 5. in a folder that holds a file called --help, "vantrope --help" opens that file,
#    and "vantrope -- --frobnicate" and "vantrope ./--frobnicate" the file called
#    --frobnicate: each prints no usage and keeps running (with its window on the
#    offscreen platform) until this script stops it.

# Stops the check with its message, leaving nothing of it behind.
function(fail)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR ${ARGN})
endfunction()

function(run)
  cmake_parse_arguments(R "" "WORKING_DIRECTORY;TIMEOUT" "" ${ARGN})
  execute_process(COMMAND ${R_UNPARSED_ARGUMENTS} WORKING_DIRECTORY "${R_WORKING_DIRECTORY}"
                  TIMEOUT ${R_TIMEOUT} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(rc "${rc}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

set(ENV{DISPLAY} "")
set(ENV{WAYLAND_DISPLAY} "")
set(ENV{QT_QPA_PLATFORM} "")
run("${PROGRAM}" --help WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Usage: vantrope \\[FILE\\]\n.*--version")
  fail("--help gave ${rc}: '${out}' ${err}")
endif()
run("${PROGRAM}" --version WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Vantrope ${VERSION}\nLicense GPL-3.0-or-later: ")
  fail("--version gave ${rc}: '${out}' ${err}")
endif()

string(REPEAT "0123456789abcdef" 4096 bytes)
file(WRITE "${WORK}/movie.avi" "${bytes}")
run("${PROGRAM}" --split movie.avi 10K WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "Split successfully completed\n")
  fail("--split gave ${rc}: '${out}' '${err}'")
endif()
run(sha256sum -c --strict movie.avi.000.sha256 WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 0 OR NOT out MATCHES "movie.avi.006: OK")
  fail("sha256sum -c refused the list: ${rc}: '${out}' ${err}")
endif()
run("${PROGRAM}" --verify movie.avi.000.sha256 WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 0)
  fail("--verify gave ${rc}: '${err}'")
endif()
run("${PROGRAM}" --join movie.avi.000 joined.avi WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
file(READ "${WORK}/joined.avi" joined)
if(NOT rc EQUAL 0 OR NOT joined STREQUAL bytes)
  fail("--join gave ${rc}: '${err}'")
endif()
run("${PROGRAM}" --split movie.avi 10Q WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 2 OR NOT err MATCHES "invalid part size '10Q'")
  fail("--split with a bad size gave ${rc}: '${err}'")
endif()
set(one_line "^vantrope: cannot open the editor's window: [^\n]+; start it in a desktop session[^\n]*\n$")
run("${PROGRAM}" WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
if(NOT rc EQUAL 1 OR NOT out STREQUAL "" OR NOT err MATCHES "${one_line}"
   OR NOT err MATCHES "there is no graphical session")
  fail("Without a graphical session the editor gave ${rc}: '${out}' '${err}'")
endif()
# No display answers on this number; Qt's warnings about it give way to the one line.
set(ENV{DISPLAY} ":97531")
run("${PROGRAM}" WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
set(ENV{DISPLAY} "")
if(NOT rc EQUAL 1 OR NOT err MATCHES "${one_line}" OR NOT err MATCHES "display :97531 does not answer")
  fail("With a display that does not answer the editor gave ${rc}: '${out}' '${err}'")
endif()

file(WRITE "${WORK}/--frobnicate" "bytes to open\n")
foreach(platform "" offscreen)
  set(ENV{QT_QPA_PLATFORM} "${platform}")
  run("${PROGRAM}" --frobnicate WORKING_DIRECTORY "${WORK}" TIMEOUT 20)
  if(NOT rc EQUAL 2 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^vantrope: unknown option '--frobnicate'[^\n]*\nUsage: vantrope \\[FILE\\]\n")
    fail("An unknown option on '${platform}' gave ${rc}: '${out}' '${err}'")
  endif()
endforeach()

file(WRITE "${WORK}/--help" "bytes to open\n")
set(ENV{QT_QPA_PLATFORM} offscreen)
foreach(args "--help" "--;--frobnicate" "./--frobnicate")
  run("${PROGRAM}" ${args} WORKING_DIRECTORY "${WORK}" TIMEOUT 3)
  if(NOT rc MATCHES "timeout" OR out MATCHES "Usage" OR err MATCHES "Usage")
    fail("vantrope ${args} did not keep the file open: ${rc}: '${out}' ${err}")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
