# Fuzz targets for every parser of outside input. Each target is built as a replay
# program that CTest runs over its seed corpus on every build; with clang and
# VANTROPE_FUZZ it is also built as a libFuzzer program, which scripts/fuzz runs.
set(VT_FUZZ_TARGETS config position_boxes patterns command_path part_names join_list
                     checksum_list)
set(VT_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

option(VANTROPE_FUZZ "Build the libFuzzer programs (clang)" OFF)
if(VANTROPE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VANTROPE_FUZZ needs clang")
  endif()
  # Coverage feedback from the code under test, not only from the targets.
  target_compile_options(vantrope_core PRIVATE -fsanitize=fuzzer-no-link)
endif()

foreach(name ${VT_FUZZ_TARGETS})
  add_executable(fuzz_${name}_replay ${VT_FUZZ_DIR}/${name}.cpp ${VT_FUZZ_DIR}/replay_main.cpp)
  target_link_libraries(fuzz_${name}_replay PRIVATE vantrope_core)
  add_test(NAME fuzz_replay.${name}
           COMMAND fuzz_${name}_replay ${VT_FUZZ_DIR}/corpus/${name})
  if(VANTROPE_FUZZ)
    add_executable(fuzz_${name} ${VT_FUZZ_DIR}/${name}.cpp)
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(fuzz_${name} PRIVATE vantrope_core)
  endif()
endforeach()
