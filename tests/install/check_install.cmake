cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh prefix and checks what a desktop finds there:
# 1. exactly the expected files, in the standard places under the prefix;
# 2. the read-me where the installed program looks for it;
# 3. a desktop entry that opens the file it is given, with the installed icon, listed
#    under one main category of the desktop menus;
# 4. the desktop entry and the metainfo accepted by the distribution's validators;
# 5. the metainfo naming the program's license and its own;
# 6. the installed program answering --version with its license and the version of
#    the metainfo's newest release.

# Stops the check with its message, leaving nothing of it behind.
function(fail)
  file(REMOVE_RECURSE "${PREFIX}")
  message(FATAL_ERROR ${ARGN})
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}):\n${out}")
endif()

set(expected
    "${BINDIR}/vantrope"
    "${DOCDIR}/readme.txt"
    "${DOCDIR}/LICENSE"
    "${DATADIR}/applications/${DESKTOP_ID}.desktop"
    "${DATADIR}/metainfo/${DESKTOP_ID}.metainfo.xml"
    "${DATADIR}/icons/hicolor/scalable/apps/${DESKTOP_ID}.svg")
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")
foreach(size ${ICON_SIZES})
  list(APPEND expected "${DATADIR}/icons/hicolor/${size}x${size}/apps/${DESKTOP_ID}.png")
endforeach()
list(SORT expected)
file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT found)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " e "${expected}")
  string(REPLACE ";" "\n  " f "${found}")
  fail("The install does not hold the expected files.\nExpected:\n  ${e}\nFound:\n  ${f}")
endif()

get_filename_component(readme "${PREFIX}/${BINDIR}/${README_FROM_PROGRAM}" ABSOLUTE)
if(NOT EXISTS "${readme}")
  fail("The installed program looks for its read-me at ${readme}, which is not there")
endif()

set(entry "${PREFIX}/${DATADIR}/applications/${DESKTOP_ID}.desktop")
file(STRINGS "${entry}" lines)
foreach(line "Exec=vantrope %f" "Icon=${DESKTOP_ID}")
  if(NOT line IN_LIST lines)
    fail("The desktop entry lacks the line '${line}'")
  endif()
endforeach()

# A program in two main categories is listed twice by some menus.
set(main_categories AudioVideo Audio Video Development Education Game Graphics Network
                    Office Science Settings System Utility)
list(FILTER lines INCLUDE REGEX "^Categories=")
string(REGEX REPLACE "^Categories=" "" categories "${lines}")
set(mains "")
foreach(category ${categories})
  if(category IN_LIST main_categories)
    list(APPEND mains "${category}")
  endif()
endforeach()
list(LENGTH mains count)
if(NOT count EQUAL 1)
  string(JOIN ", " mains ${mains})
  fail("The desktop entry names ${count} main categories (${mains}); one is wanted")
endif()

foreach(check "${DESKTOP_FILE_VALIDATE}|${entry}"
              "${APPSTREAMCLI}|validate|--no-net|${PREFIX}/${DATADIR}/metainfo/${DESKTOP_ID}.metainfo.xml")
  string(REPLACE "|" ";" command "${check}")
  list(GET command 0 tool)
  if(NOT tool)
    message(STATUS "Not validated, the validator is not installed: ${command}")
    continue()
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    fail("Validation failed: ${command}\n${out}")
  endif()
  message(STATUS "${out}")
endforeach()

file(READ "${PREFIX}/${DATADIR}/metainfo/${DESKTOP_ID}.metainfo.xml" metainfo)
foreach(tag "<project_license>GPL-3.0-or-later</project_license>"
            "<metadata_license>CC0-1.0</metadata_license>")
  string(FIND "${metainfo}" "${tag}" at)
  if(at EQUAL -1)
    fail("The installed metainfo lacks ${tag}")
  endif()
endforeach()
file(READ "${PREFIX}/${DOCDIR}/LICENSE" license)
file(READ "${SOURCE_DIR}/LICENSE" source_license)
if(NOT license STREQUAL source_license)
  fail("The installed LICENSE differs from the one in the sources")
endif()

execute_process(COMMAND "${PREFIX}/${BINDIR}/vantrope" --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Vantrope ${VERSION}\nLicense GPL-3.0-or-later: ")
  fail("The installed program answered --version with ${rc}: '${out}' ${err}")
endif()
# The releases are listed newest first; the first is the one being built.
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"[0-9]+-[0-9]+-[0-9]+\"" release "${metainfo}")
set(released "${CMAKE_MATCH_1}")
string(REGEX MATCH "^Vantrope ([^\n]*)\n" answer "${out}")
if(NOT release OR NOT released STREQUAL CMAKE_MATCH_1)
  fail("The metainfo's newest release is '${release}', but --version says '${answer}'")
endif()
file(REMOVE_RECURSE "${PREFIX}")
