# Part of `cmake --install` (and of the package CPack builds from it): the manual page, made
# for the prefix being installed to, and the changelog, both compressed as Debian keeps them
# (gzip -9n: no name or time stamp, so that two builds give the same files).
set(PROBIX_PREFIX "${CMAKE_INSTALL_PREFIX}")
string(RANDOM LENGTH 8 tag) # installs may run side by side
set(work "${PROBIX_BINARY_DIR}/compressed-${tag}")
file(MAKE_DIRECTORY "${work}")
configure_file("${PROBIX_SOURCE_DIR}/docs/probix.1.in" "${work}/probix.1" @ONLY)
file(COPY_FILE "${PROBIX_SOURCE_DIR}/data/deb/changelog" "${work}/changelog")
foreach(name probix.1 changelog)
  execute_process(COMMAND gzip -9n -c "${work}/${name}" OUTPUT_FILE "${work}/${name}.gz"
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip ${name} failed (${rc})")
  endif()
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man1" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${work}/probix.1.gz")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/doc/probix" TYPE FILE
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${work}/changelog.gz")
file(REMOVE_RECURSE "${work}")
