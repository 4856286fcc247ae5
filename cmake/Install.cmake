# What `cmake --install` puts where, and the Debian package CPack builds from it
# (`make package`). The card library lives in a folder of its own, lib/probix, found through
# the program's RUNPATH: a real card's libvardex.so takes its place there.
set(PROBIX_LIB_DIR lib/probix)

set_target_properties(probix PROPERTIES INSTALL_RPATH "$ORIGIN/../${PROBIX_LIB_DIR}")
install(TARGETS probix RUNTIME DESTINATION bin)
install(TARGETS vardex LIBRARY DESTINATION ${PROBIX_LIB_DIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/probix.desktop DESTINATION share/applications)
foreach(size 16 32 48)
  install(FILES ${PROBIX_ICON_DIR}/probix-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME probix.png)
endforeach()
install(FILES ${PROBIX_ICON_DIR}/probix.svg DESTINATION share/icons/hicolor/scalable/apps)

configure_file(${PROJECT_SOURCE_DIR}/docs/probix.1.in ${CMAKE_BINARY_DIR}/probix.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/probix.1 DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/architecture.md
  ${PROJECT_SOURCE_DIR}/docs/scripting.md ${PROJECT_SOURCE_DIR}/docs/simulator.md
  ${PROJECT_SOURCE_DIR}/docs/simulator-audio.md ${PROJECT_SOURCE_DIR}/docs/tones.md
  ${PROJECT_SOURCE_DIR}/docs/bench-window.png ${PROJECT_SOURCE_DIR}/docs/signal-pane-ringing.png
  ${PROJECT_SOURCE_DIR}/docs/signal-pane-line.png
  DESTINATION share/doc/probix)
install(FILES ${PROJECT_SOURCE_DIR}/examples/port-test.probix
  ${PROJECT_SOURCE_DIR}/examples/port-test-body.probix DESTINATION share/doc/probix/examples)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME probix)
set(CPACK_PACKAGE_VENDOR "Probix")
set(CPACK_PACKAGE_CONTACT "Probix maintainers <probix@localhost>")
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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
