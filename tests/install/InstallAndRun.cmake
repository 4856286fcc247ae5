# Installs the build into a temporary DESTDIR outside the build folder, checks the install
# tree, and runs the installed program on a short script with no build folder on any path:
#   cmake -DBUILD=... -DSOURCE=... -P InstallAndRun.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 tag)
set(root /tmp/probix-install-${tag})
set(prefix /usr)
set(dest ${root}${prefix})
file(REMOVE_RECURSE ${root})

function(fail why)
  file(REMOVE_RECURSE ${root})
  message(FATAL_ERROR "${why}")
endfunction()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  fail("cmake --install failed (${rc}):\n${out}${err}")
endif()

foreach(file
    bin/probix
    lib/probix/libvardex.so
    lib/probix/libvardex_signal_libraries.so
    lib/probix/libprobix_sound.so
    share/applications/probix.desktop
    share/icons/hicolor/16x16/apps/probix.png
    share/icons/hicolor/32x32/apps/probix.png
    share/icons/hicolor/48x48/apps/probix.png
    share/icons/hicolor/scalable/apps/probix.svg
    share/man/man1/probix.1.gz
    share/doc/probix/README.md
    share/doc/probix/copyright
    share/doc/probix/changelog.gz
    share/doc/probix/docs/scripting.md
    share/doc/probix/docs/simulator.md
    share/doc/probix/examples/port-test.probix
    share/doc/probix/examples/port-test-body.probix)
  if(NOT EXISTS ${dest}/${file})
    fail("the install lacks ${prefix}/${file}")
  endif()
endforeach()
file(STRINGS ${dest}/share/applications/probix.desktop wm_class REGEX "^StartupWMClass=probix$")
if(NOT wm_class)
  fail("probix.desktop has no StartupWMClass=probix")
endif()

# Every document and example the README names is installed where the README says, beside it.
set(doc ${dest}/share/doc/probix)
file(READ ${doc}/README.md readme)
string(REGEX MATCHALL "(docs|examples)/[A-Za-z0-9_.-]+\\.(md|png|probix)" named "${readme}")
list(REMOVE_DUPLICATES named)
list(LENGTH named count)
if(count LESS 10)
  fail("the README names too few documents: ${named}")
endif()
foreach(file IN LISTS named)
  if(NOT EXISTS ${doc}/${file})
    fail("the README names ${file}, which is not installed in ${prefix}/share/doc/probix")
  endif()
endforeach()
# The installed documents' links (pictures too) lead to installed files.
file(GLOB_RECURSE markdown ${doc}/*.md)
foreach(md IN LISTS markdown)
  file(READ ${md} text)
  get_filename_component(folder ${md} DIRECTORY)
  # Without brackets in the list's items, which CMake would take as grouping.
  string(REPLACE "](" "\nlink:" text "${text}")
  string(REGEX MATCHALL "\nlink:[^)# \n]+" links "${text}")
  foreach(link IN LISTS links)
    string(SUBSTRING "${link}" 6 -1 target)
    if(target MATCHES "^[a-z]+:")
      continue() # an address
    endif()
    if(NOT EXISTS ${folder}/${target})
      file(RELATIVE_PATH shown ${doc} ${md})
      fail("${shown} links to ${target}, which is not installed")
    endif()
  endforeach()
endforeach()
# The manual page names the folders of this install, and they hold what it says.
execute_process(COMMAND gzip -dc ${dest}/share/man/man1/probix.1.gz OUTPUT_VARIABLE man
  RESULT_VARIABLE rc)
string(REPLACE "\\-" "-" man "${man}")
string(REGEX MATCHALL "${prefix}/[a-z/.-]+" man_paths "${man}")
if(rc OR man MATCHES "PREFIX|@" OR NOT man_paths)
  fail("the installed manual page names no folder of ${prefix}, or a placeholder:\n${man}")
endif()
foreach(path IN LISTS man_paths)
  if(NOT EXISTS ${root}${path})
    fail("the manual page names ${path}, which the install lacks")
  endif()
endforeach()

# No installed file may look for libraries in the build or source folder.
file(GLOB_RECURSE installed LIST_DIRECTORIES false ${dest}/*)
foreach(file IN LISTS installed)
  execute_process(COMMAND readelf -d ${file} OUTPUT_VARIABLE dynamic ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    continue() # not an ELF file
  endif()
  # Nor load the sound module from a folder named at build time, which is anyone's to make.
  file(STRINGS ${file} module_paths REGEX "/libprobix_sound\\.so")
  if(module_paths)
    fail("${file} names the sound module by a path: ${module_paths}")
  endif()
  string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*" paths "${dynamic}")
  foreach(path IN LISTS paths)
    string(FIND "${path}" "${BUILD}" in_build)
    string(FIND "${path}" "${SOURCE}" in_source)
    if(NOT in_build EQUAL -1 OR NOT in_source EQUAL -1)
      fail("${file} has a build path in ${path}")
    endif()
  endforeach()
endforeach()
execute_process(COMMAND readelf -d ${dest}/bin/probix OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN/\\.\\./lib/probix\\]")
  fail("bin/probix has no RUNPATH of $ORIGIN/../lib/probix:\n${dynamic}")
endif()

# The run: an environment of the system's paths only, working in the install root.
file(MAKE_DIRECTORY ${root}/run)
file(CHMOD ${root}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(env --unset=LD_LIBRARY_PATH --unset=LD_PRELOAD --unset=PROBIX_SIM --unset=DISPLAY
    --unset=WAYLAND_DISPLAY PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen
    XDG_RUNTIME_DIR=${root}/run XDG_CONFIG_HOME=${root}/config HOME=${root} TMPDIR=${root})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ldd ${dest}/bin/probix
  OUTPUT_VARIABLE libs)
if(NOT libs MATCHES "libvardex\\.so => ${dest}/bin/\\.\\./lib/probix/libvardex\\.so")
  fail("the installed program does not take the installed card library:\n${libs}")
endif()
foreach(path IN ITEMS "${BUILD}" "${SOURCE}")
  string(FIND "${libs}" "${path}" at)
  if(NOT at EQUAL -1)
    fail("the installed program loads a library from ${path}:\n${libs}")
  endif()
endforeach()

file(WRITE ${root}/check.pbx [=[
# The simulated card opens from the install, and a telephone's digits reach the table.
click 1046
wait 100ms
expect text 1048 "Open Device Success!"
expect rows 8
expect cell 5 "Type" "FXO"
phone 1 offhook
phone 1 dial "42"
wait 1s
expect cell 1 "Receive DTMF" "42"
]=])
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env} ${dest}/bin/probix --script check.pbx --virtual-time
          --profile ${root}/probix.ini --screenshot ${root}/screen.png
  WORKING_DIRECTORY ${root}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0 OR NOT out MATCHES "(^|\n)4 passed, 0 failed\n$" OR NOT EXISTS ${root}/screen.png)
  fail("the installed program's run: exit ${rc}")
endif()
# The shipped bench test runs from where it is installed, its include beside it.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env} ${dest}/bin/probix
          --script ${dest}/share/doc/probix/examples/port-test.probix --virtual-time
          --profile ${root}/ports.ini --report ${root}/ports.xml
  WORKING_DIRECTORY ${root}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${root}/ports.xml)
  fail("the installed port test: exit ${rc}\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env} ${dest}/bin/probix --version
  RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^probix [0-9.]+ \\(Qt [0-9.]+\\)\n$")
  fail("the installed program's --version: exit ${rc}, ${out}")
endif()
# The card's signal libraries come with its open: an install without their module opens no
# card and says why, once.
file(REMOVE ${dest}/lib/probix/libvardex_signal_libraries.so)
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ${env} ${dest}/bin/probix --script check.pbx --virtual-time
          --profile ${root}/probix.ini
  WORKING_DIRECTORY ${root}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REGEX MATCHALL "(^|\n)probix: [^\n]*" said "${err}")
list(LENGTH said lines)
if(NOT rc EQUAL 2 OR NOT lines EQUAL 1
   OR NOT err MATCHES "probix: the simulated card cannot load its signal libraries: [^\n]+\n")
  fail("the program without the card's signal libraries: exit ${rc}\n${out}${err}")
endif()
file(REMOVE_RECURSE ${root})
