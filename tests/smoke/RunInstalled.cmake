# Installs the game as a player gets it and starts the installed copy headless:
#  1. cmake --install into a fresh prefix: the binary, the assets, the menu entry and the icon land
#     in their usual places, and the installed binary plays from its own assets;
#  2. cpack makes the .deb; its files are unpacked into a clean folder (as dpkg would put them
#     under /) and that copy starts the same way.
# Each start must exit 0, log no error and name its own assets folder in the log (the source tree's
# assets are on this machine too, so a copy that fell back to them would still run).
#
#   cmake -DBUILD=<build folder> -DWORK=<folder> -P RunInstalled.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var BUILD WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunInstalled.cmake needs -D${var}=…")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(expect_files root)
  foreach(f bin/herochain share/herochain/assets/data share/herochain/assets/i18n share/herochain/assets/art/UI/Logo.svg
            share/applications/herochain.desktop share/icons/hicolor/scalable/apps/herochain.svg)
    if(NOT EXISTS "${root}/${f}")
      message(FATAL_ERROR "the installed game lacks ${root}/${f}")
    endif()
  endforeach()
  file(READ "${root}/share/applications/herochain.desktop" entry)
  foreach(line "Exec=herochain" "Icon=herochain" "Type=Application")
    string(FIND "${entry}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the menu entry lacks '${line}'")
    endif()
  endforeach()
endfunction()

# Starts ROOT/bin/herochain from an unrelated working folder, without HEROCHAIN_ASSETS.
function(start_installed root what)
  set(data "${WORK}/${what}-data")
  file(MAKE_DIRECTORY "${data}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=HEROCHAIN_ASSETS
                          "${root}/bin/herochain" --headless --frames 180 --data-dir "${data}"
                  WORKING_DIRECTORY "${WORK}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the ${what} game exited with ${code}\n${out}${err}")
  endif()
  file(READ "${data}/herochain.log" log)
  string(FIND "${log}" "assets ${root}/share/herochain/assets" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the ${what} game did not take its own assets (${root}/share/herochain/assets):\n${log}")
  endif()
  string(FIND "${log}" "[error]" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the ${what} game logged an error:\n${log}")
  endif()
  if(NOT EXISTS "${data}/prefs.sqlite")
    message(FATAL_ERROR "the ${what} game saved no progress in ${data}")
  endif()
  message(STATUS "${what}: started from ${root} and ran 180 frames")
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${WORK}/prefix"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code})\n${out}${err}")
endif()
expect_files("${WORK}/prefix")
start_installed("${WORK}/prefix" installed)

find_program(DPKG_DEB dpkg-deb)
if(NOT DPKG_DEB)
  message(FATAL_ERROR "dpkg-deb not found: the .deb cannot be checked (tools/setup-deps installs dpkg)")
endif()
execute_process(COMMAND cpack -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}/deb"
                WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cpack failed (${code})\n${out}${err}")
endif()
file(GLOB debs "${WORK}/deb/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} .deb files, expected one: ${debs}")
endif()
execute_process(COMMAND ${DPKG_DEB} --field ${debs} Package Depends RESULT_VARIABLE code OUTPUT_VARIABLE fields)
string(FIND "${fields}" "libsdl2-2.0-0" at)
if(NOT code EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the .deb's control fields are wrong:\n${fields}")
endif()
execute_process(COMMAND ${DPKG_DEB} -x ${debs} "${WORK}/root" RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -x failed: ${err}")
endif()
expect_files("${WORK}/root/usr")
start_installed("${WORK}/root/usr" package)
