# Builds the Debian package as `make package` does, into a temporary folder, and checks that
# shlibdeps found its dependencies (every library the program and card library link), that
# the packaged program finds its card library, that its binaries are hardened, and that lintian
# finds no error and no warning in it:
#   cmake -DBUILD=... -DLINTIAN=... -P PackageDeb.cmake
cmake_minimum_required(VERSION 3.25)
string(RANDOM LENGTH 8 tag)
set(out /tmp/probix-package-${tag})
file(REMOVE_RECURSE ${out})

function(fail why)
  file(REMOVE_RECURSE ${out})
  message(FATAL_ERROR "${why}")
endfunction()

execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${out}
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE err)
file(GLOB debs ${out}/probix_*.deb)
if(NOT rc EQUAL 0 OR NOT debs)
  fail("cpack failed (${rc}):\n${log}${err}")
endif()
list(GET debs 0 deb)

execute_process(COMMAND dpkg-deb --field ${deb} Depends OUTPUT_VARIABLE depends)
message("Depends: ${depends}")
function(regex_of text result)
  string(REGEX REPLACE "([.+])" "\\\\\\1" escaped "${text}")
  set(${result} "${escaped}" PARENT_SCOPE)
endfunction()
function(check_depends_on package why)
  regex_of(${package} pattern)
  if(NOT depends MATCHES "(^|, )${pattern}( |,|\n|$)")
    fail("the package does not depend on ${package}${why}")
  endif()
endfunction()
foreach(package libqt6widgets6 libqt6gui6 libqt6multimedia6 libsamplerate0 libsndfile1 libspandsp2
                libliquid1 libc6)
  check_depends_on(${package} "")
endforeach()

execute_process(COMMAND dpkg-deb -x ${deb} ${out}/root RESULT_VARIABLE rc)

# Whatever the packaged program, card library and the card's signal libraries' module link,
# the package brings: each library they name (NEEDED), found as the loader finds it, belongs
# to a package the package depends on.
foreach(elf usr/bin/probix usr/lib/probix/libvardex.so
            usr/lib/probix/libvardex_signal_libraries.so)
  execute_process(COMMAND readelf -d ${out}/root/${elf} OUTPUT_VARIABLE dynamic)
  execute_process(COMMAND ldd ${out}/root/${elf} OUTPUT_VARIABLE loaded)
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]\n]+\\]" needed "${dynamic}")
  if(NOT needed)
    fail("/${elf} names no library:\n${dynamic}")
  endif()
  foreach(entry ${needed})
    string(REGEX REPLACE ".*\\[(.+)\\]" "\\1" soname "${entry}")
    if(soname STREQUAL "libvardex.so")
      continue() # the package's own
    endif()
    regex_of(${soname} pattern)
    if(loaded MATCHES "\n[ \t]*${pattern} => (/[^ \n]+) \\(")
      set(path ${CMAKE_MATCH_1})
    elseif(loaded MATCHES "\n[ \t]*(/[^ \n]*/${pattern}) \\(") # the loader, by its path
      set(path ${CMAKE_MATCH_1})
    else()
      fail("ldd does not find ${soname} of /${elf}:\n${loaded}")
    endif()
    file(REAL_PATH ${path} real)
    execute_process(COMMAND dpkg-query -S ${path} ${real} OUTPUT_VARIABLE owners ERROR_QUIET)
    if(NOT owners MATCHES "^([^:, \n]+)")
      fail("no installed package holds ${path} (${soname} of /${elf})")
    endif()
    check_depends_on(${CMAKE_MATCH_1} ", whose ${soname} /${elf} links")
  endforeach()
endforeach()
foreach(file usr/bin/probix usr/lib/probix/libvardex.so
             usr/lib/probix/libvardex_signal_libraries.so usr/share/applications/probix.desktop
             usr/share/icons/hicolor/scalable/apps/probix.svg usr/share/man/man1/probix.1.gz
             usr/share/doc/probix/docs/scripting.md usr/share/doc/probix/copyright
             usr/share/doc/probix/changelog.gz)
  if(NOT EXISTS ${out}/root/${file})
    fail("the package lacks /${file}")
  endif()
endforeach()
execute_process(COMMAND readelf -d ${out}/root/usr/bin/probix OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN/\\.\\./lib/probix\\]")
  fail("the packaged program has no RUNPATH of $ORIGIN/../lib/probix:\n${dynamic}")
endif()
if(NOT dynamic MATCHES "\\(FLAGS_1\\)[^\n]* PIE")
  fail("the packaged program is not a PIE:\n${dynamic}")
endif()

# Hardened as Debian's own packages: bound at start with read-only relocations (the program a
# PIE, above), and libc calls fortified.
foreach(elf usr/bin/probix usr/lib/probix/libvardex.so)
  execute_process(COMMAND readelf -d -l -W --dyn-syms ${out}/root/${elf} OUTPUT_VARIABLE elf_text)
  if(NOT elf_text MATCHES "GNU_RELRO" OR NOT elf_text MATCHES "\\(FLAGS_1\\)[^\n]* NOW"
     OR NOT elf_text MATCHES "__[a-z0-9_]+_chk@")
    fail("/${elf} is not hardened (RELRO, BIND_NOW, fortified calls)")
  endif()
endforeach()

# No maintainer script: the card library is private to the program, so ldconfig has nothing
# to do for it.
execute_process(COMMAND dpkg-deb --info ${deb} OUTPUT_VARIABLE info)
if(info MATCHES "(postinst|postrm|preinst|prerm)")
  fail("the package has a maintainer script:\n${info}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${deb}
  RESULT_VARIABLE rc OUTPUT_VARIABLE tags ERROR_VARIABLE err)
message("lintian: exit ${rc}\n${tags}")
if(NOT rc EQUAL 0)
  fail("lintian finds errors or warnings in the package (exit ${rc}):\n${tags}${err}")
endif()
file(REMOVE_RECURSE ${out})
