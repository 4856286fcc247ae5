# What `cmake --install` puts where, and the Debian package CPack builds from it
# (`make package`). The card library lives in a folder of its own, lib/probix, found through
# the program's RUNPATH: a real card's libvardex.so takes its place there.
set(PROBIX_LIB_DIR lib/probix)

set_target_properties(probix PROPERTIES INSTALL_RPATH "$ORIGIN/../${PROBIX_LIB_DIR}")
install(TARGETS probix RUNTIME DESTINATION bin)
install(TARGETS vardex LIBRARY DESTINATION ${PROBIX_LIB_DIR})
# The listen-in's sound output, loaded when it is first needed; found on the same run path.
install(TARGETS probix_sound LIBRARY DESTINATION ${PROBIX_LIB_DIR})
# The simulated card's signal libraries, loaded when the card is first opened; found beside it.
install(TARGETS vardex_signal_libraries LIBRARY DESTINATION ${PROBIX_LIB_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/probix.desktop DESTINATION share/applications)
foreach(size 16 32 48)
  install(FILES ${PROBIX_ICON_DIR}/probix-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME probix.png)
endforeach()
install(FILES ${PROBIX_ICON_DIR}/probix.svg DESTINATION share/icons/hicolor/scalable/apps)

# The manual page names the folders of the install it came with, so that its examples run as
# written; it is made for that install's prefix when installing, and compressed with the
# changelog as Debian keeps them.
install(CODE "set(PROBIX_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(PROBIX_BINARY_DIR \"${CMAKE_BINARY_DIR}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallCompressed.cmake)

# The documents keep the source tree's layout, so that the README's links and paths hold in the
# installed folder too.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/deb/copyright
  DESTINATION share/doc/probix)
file(GLOB probix_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md
  ${PROJECT_SOURCE_DIR}/docs/*.png)
install(FILES ${probix_docs} DESTINATION share/doc/probix/docs)
install(FILES ${PROJECT_SOURCE_DIR}/examples/port-test.probix
  ${PROJECT_SOURCE_DIR}/examples/port-test-body.probix DESTINATION share/doc/probix/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME probix)
set(CPACK_PACKAGE_VENDOR "Probix")
set(CPACK_PACKAGE_CONTACT "Probix maintainers <noreply@probix.dev>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bench console for analog telephony interface cards")
set(CPACK_PACKAGE_DESCRIPTION
"Probix opens an analog telephony interface card of up to 240 FXS and FXO
channels, shows every channel in one table and drives the selected one: hook,
ring with caller ID and cadence, tones, DTMF, gains, echo cancellation, audio
playback and recording. It comes with a simulated card, and runs automation
scripts for production-line tests.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
# The Depends come from what the program, the card library and the two modules link
# (PackageDepends.cmake), not from CPack's own dpkg-shlibdeps run, which would add an ldconfig
# call to the maintainer scripts for a library that is private to the program.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/package-linked-files.txt
  CONTENT "$<TARGET_FILE:probix>\n$<TARGET_FILE:vardex>\n$<TARGET_FILE:probix_sound>
$<TARGET_FILE:vardex_signal_libraries>\n")
set(CPACK_PROBIX_LINKED_FILES ${CMAKE_BINARY_DIR}/package-linked-files.txt)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageDepends.cmake)
include(CPack)
