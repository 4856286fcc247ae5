# A script run without --profile neither reads nor changes the console's profile: it starts
# from the defaults in a profile of its own, which is gone when the run ends. With --profile
# it reads and writes that file, as before:
#   cmake -DPROGRAM=... -DSCRIPT=... -DWORK=... -P ScriptProfile.cmake
cmake_minimum_required(VERSION 3.25)
set(console_profile "[Default]\nCountry=44\nCallerID=1111\n")

# run(NAME [ARGS...]): the script in {work}/NAME, whose home, configuration and temporary
# folders are its own; the console's profile is there beforehand unless NAME is "no_profile".
function(run name)
  set(dir ${WORK}/${name})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir}/home ${dir}/tmp)
  set(env HOME=${dir}/home TMPDIR=${dir}/tmp --unset=XDG_CONFIG_HOME)
  if(NOT name STREQUAL "no_profile")
    file(WRITE ${dir}/config/probix/probix.ini "${console_profile}")
    set(env HOME=${dir}/home TMPDIR=${dir}/tmp XDG_CONFIG_HOME=${dir}/config)
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${env} ${PROGRAM} --script ${SCRIPT} --virtual-time ${ARGN}
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message("${name}: exit ${rc}\n${out}${err}")
  if(NOT rc EQUAL 0 OR NOT out MATCHES "(^|\n)3 passed, 0 failed\n$" OR NOT err STREQUAL "")
    message(FATAL_ERROR "${name}: the run did not start from the defaults, or said more")
  endif()
  file(GLOB left LIST_DIRECTORIES true ${dir}/tmp/*)
  if(left)
    message(FATAL_ERROR "${name}: the run left ${left} behind")
  endif()
endfunction()

function(check_holds path expected)
  file(READ ${path} text)
  if(NOT text STREQUAL "${expected}")
    message(FATAL_ERROR "${path} holds\n${text}\nand not\n${expected}")
  endif()
endfunction()

run(console_profile)
check_holds(${WORK}/console_profile/config/probix/probix.ini "${console_profile}")

run(no_profile)
file(GLOB_RECURSE made LIST_DIRECTORIES true ${WORK}/no_profile/home/*)
if(made)
  message(FATAL_ERROR "no_profile: the run made ${made}")
endif()

run(given_profile --profile ${WORK}/given_profile/given.ini)
check_holds(${WORK}/given_profile/config/probix/probix.ini "${console_profile}")
file(STRINGS ${WORK}/given_profile/given.ini caller REGEX "^CallerID=5554$")
if(NOT caller)
  message(FATAL_ERROR "given_profile: --profile's file does not hold what the run stored")
endif()
