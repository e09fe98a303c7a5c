# Runs the real game once, headless, in a fresh work folder, then a checker on what it left there.
#
#   cmake -DGAME=<herochain> -DWORK=<folder> [-DSCRIPT=<script>] [-DEXPECT_EXIT=<code>]
#         [-DREPLACE_TABLE=<csv>] [-DSEED_STORE=<prefs.sqlite>] [-DEXTRA=<more;options>] -DCHECKER=<program>
#         -P RunGame.cmake
#
# The game keeps its progress and log in WORK/data and writes WORK/state.json (--dump-state) and
# WORK/scene.json (--dump-scene). REPLACE_TABLE runs it on a copy of the shipped data and texts in
# which that one table (by file name) is replaced. The checker gets WORK as its one argument.
cmake_minimum_required(VERSION 3.25)

foreach(var GAME WORK CHECKER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunGame.cmake needs -D${var}=…")
  endif()
endforeach()
if(NOT DEFINED EXPECT_EXIT)
  set(EXPECT_EXIT 0)
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
if(DEFINED SEED_STORE)
  file(COPY_FILE "${SEED_STORE}" "${WORK}/data/prefs.sqlite")
endif()

set(args --headless --data-dir "${WORK}/data" --dump-state "${WORK}/state.json" --dump-scene "${WORK}/scene.json" ${EXTRA})
if(DEFINED SCRIPT)
  list(APPEND args --script "${SCRIPT}")
else()
  list(APPEND args --frames 120)
endif()

set(env "")
if(DEFINED REPLACE_TABLE)
  file(REAL_PATH "${CMAKE_CURRENT_LIST_DIR}/../../assets" shipped)
  file(COPY "${shipped}/data" "${shipped}/i18n" DESTINATION "${WORK}/assets")
  # COPY_FILE, not COPY: COPY skips a file whose timestamp matches the one already there, and in a
  # fresh checkout the shipped table and the replacement may well share one.
  get_filename_component(table "${REPLACE_TABLE}" NAME)
  file(COPY_FILE "${REPLACE_TABLE}" "${WORK}/assets/data/${table}")
  set(env ${CMAKE_COMMAND} -E env "HEROCHAIN_ASSETS=${WORK}/assets")
endif()

execute_process(COMMAND ${env} "${GAME}" ${args} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "the game exited with ${code}, expected ${EXPECT_EXIT}\n${out}${err}")
endif()

execute_process(COMMAND "${CHECKER}" "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the checker found a fault:\n${out}${err}")
endif()
message(STATUS "${out}")
