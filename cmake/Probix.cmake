# probix_include_root(TARGET DIRS...): gives TARGET, as its PUBLIC include folder, a folder of
# the build tree that holds only links to DIRS, each at its path under src/ ("card/core/X.h"
# reads as before). A library's users then see its own folders and those of the libraries it
# links, and nothing else of src/.
function(probix_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # Made afresh at each configure; the removal takes the links, never what they point at.
  file(REMOVE_RECURSE ${root})
  foreach(dir ${ARGN})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${dir})
    get_filename_component(parent ${root}/${rel} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${dir} ${root}/${rel} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# probix_layer(NAME DIR [QT] [LINK libs...]): a static library of every .cpp in DIR (not
# recursing), whose users may include DIR's headers only. Pure layers leave out QT and build
# without Qt.
function(probix_layer name dir)
  cmake_parse_arguments(PL "QT" "" "LINK" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  probix_include_root(${name} ${dir})
  target_link_libraries(${name} PUBLIC vardex_api ${PL_LINK})
  if(PL_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
  else()
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
endfunction()

# probix_gtest(NAME SOURCES files... LINK libs... [QT]): a GoogleTest program registered with ctest,
# run offscreen when it touches Qt.
function(probix_gtest name)
  cmake_parse_arguments(PT "QT" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${PT_SOURCES})
  target_link_libraries(${name} PRIVATE ${PT_LINK} probix_test_support GTest::gtest GTest::gmock)
  # The sound module is beside the programs, found on their run path as the program finds it.
  set_target_properties(${name} PROPERTIES BUILD_RPATH ${CMAKE_BINARY_DIR})
  if(PT_QT)
    target_link_libraries(${name} PRIVATE qt_test_main)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  endif()
  # Cases are named by their generators; the printed parameter would add bytes that change at
  # every discovery.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "${PROBIX_TEST_ENV}")
endfunction()
