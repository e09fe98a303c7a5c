# Runs the real game in a window on a virtual X display once per screen shape, each from a store
# the seeder writes (a returning player, so the start leads to the menu and the stage), then the
# checker over all the pictures. One more run starts at 540x960 and resizes its window on the way.
#
#   cmake -DGAME=<herochain> -DXVFB_RUN=<xvfb-run> -DWORK=<folder> -DSEEDER=<program>
#         -DSCRIPT=<script> -DRESIZE_SCRIPT=<script> -DSHAPES=<WxH,WxH,…> -DCHECKER=<program>
#         -P RunShapes.cmake
#
# Each shape runs in WORK/<shape>/ (its pictures land there); the resize run in WORK/resize/. The
# checker gets WORK and the shapes.
cmake_minimum_required(VERSION 3.25)

foreach(var GAME XVFB_RUN WORK SEEDER SCRIPT RESIZE_SCRIPT SHAPES CHECKER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunShapes.cmake needs -D${var}=…")
  endif()
endforeach()

string(REPLACE "," ";" SHAPES "${SHAPES}")
file(REMOVE_RECURSE "${WORK}")
set(asan "$ENV{ASAN_OPTIONS}")
if(asan)
  set(asan "${asan}:detect_leaks=0")
else()
  set(asan "detect_leaks=0")
endif()

function(run_game dir window script)
  file(MAKE_DIRECTORY "${dir}")
  execute_process(COMMAND "${SEEDER}" "${dir}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the seeder failed:\n${out}${err}")
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "ASAN_OPTIONS=${asan}" "${XVFB_RUN}" -a -s "-screen 0 2400x2400x24"
            "${GAME}" --data-dir "${dir}/data" --window ${window} --script "${script}"
    WORKING_DIRECTORY "${dir}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the game at ${window} exited with ${code}\n${out}${err}")
  endif()
endfunction()

foreach(shape ${SHAPES})
  run_game("${WORK}/${shape}" ${shape} "${SCRIPT}")
endforeach()
run_game("${WORK}/resize" 540x960 "${RESIZE_SCRIPT}")

execute_process(COMMAND "${CHECKER}" "${WORK}" ${SHAPES} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the checker found a fault:\n${out}${err}")
endif()
message(STATUS "${out}")
