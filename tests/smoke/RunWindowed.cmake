# Runs the real game once in a window on a virtual X display (xvfb-run), from a store a seeder
# program writes, then a checker on what the run left behind.
#
#   cmake -DGAME=<herochain> -DXVFB_RUN=<xvfb-run> -DWORK=<folder> [-DSEEDER=<program>] -DSCRIPT=<script>
#         [-DEXTRA=<more;game;options>] -DCHECKER=<program> -P RunWindowed.cmake
#
# The seeder and the checker get WORK as their one argument. The game runs in WORK (so a script's
# `screenshot NAME` lands there), keeps its progress and log in WORK/data and writes WORK/scene.json
# (--dump-scene) and WORK/state.json (--dump-state).
cmake_minimum_required(VERSION 3.25)

foreach(var GAME XVFB_RUN WORK SCRIPT CHECKER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunWindowed.cmake needs -D${var}=…")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")

if(DEFINED SEEDER)
  execute_process(COMMAND "${SEEDER}" "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the seeder failed:\n${out}${err}")
  endif()
endif()

# Under AddressSanitizer, the windowed run's OpenGL driver and D-Bus keep allocations to the end of
# the process that no suppression can name (driver modules loaded at run time); the unit tests
# still check our own code for leaks.
set(asan "$ENV{ASAN_OPTIONS}")
if(asan)
  set(asan "${asan}:detect_leaks=0")
else()
  set(asan "detect_leaks=0")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=${asan}" "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24"
          "${GAME}" --data-dir "${WORK}/data" --script "${SCRIPT}" ${EXTRA}
          --dump-scene "${WORK}/scene.json" --dump-state "${WORK}/state.json"
  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game exited with ${code}\n${out}${err}")
endif()

execute_process(COMMAND "${CHECKER}" "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the checker found a fault:\n${out}${err}")
endif()
message(STATUS "${out}")
