# Builds the Debian package as `make package` does, into a temporary folder, and checks that
# shlibdeps found its dependencies and that the packaged program finds its card library:
#   cmake -DBUILD=... -P PackageDeb.cmake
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
foreach(package libqt6widgets6 libqt6gui6 libsndfile1 libspandsp2 libliquid1 libinih1 libc6)
  if(NOT depends MATCHES "(^|, )${package}( |,|\n|$)")
    fail("the package does not depend on ${package}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -x ${deb} ${out}/root RESULT_VARIABLE rc)
foreach(file usr/bin/probix usr/lib/probix/libvardex.so usr/share/applications/probix.desktop
             usr/share/icons/hicolor/scalable/apps/probix.svg usr/share/man/man1/probix.1
             usr/share/doc/probix/scripting.md)
  if(NOT EXISTS ${out}/root/${file})
    fail("the package lacks /${file}")
  endif()
endforeach()
execute_process(COMMAND readelf -d ${out}/root/usr/bin/probix OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\(RUNPATH\\)[^\n]*\\[\\$ORIGIN/\\.\\./lib/probix\\]")
  fail("the packaged program has no RUNPATH of $ORIGIN/../lib/probix:\n${dynamic}")
endif()
file(REMOVE_RECURSE ${out})
