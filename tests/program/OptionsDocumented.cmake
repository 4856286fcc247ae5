# The options `probix --help` lists are the options the manual page describes (its synopsis
# and an entry each under OPTIONS) and the options of the scripting guide's table, no more and
# no fewer:
#   cmake -DPROGRAM=... -DMAN=docs/probix.1.in -DGUIDE=docs/scripting.md -P OptionsDocumented.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE rc OUTPUT_VARIABLE usage)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--help exited ${rc}")
endif()
# An option's line starts with it: "  --name" or "  -h, --name".
string(REGEX MATCHALL "\n  (-[a-z], )?--[a-z-]+" lines "${usage}")
set(listed)
foreach(line ${lines})
  string(REGEX REPLACE ".*(--[a-z-]+)$" "\\1" option "${line}")
  list(APPEND listed ${option})
endforeach()
list(LENGTH listed count)
if(count LESS 10)
  message(FATAL_ERROR "--help lists too few options (${listed}):\n${usage}")
endif()

# The manual page writes a dash as \-; its options are the first line after each .TP of the
# OPTIONS section.
file(READ ${MAN} man)
string(REGEX MATCH "\n\\.SH SYNOPSIS\n.*\n\\.SH DESCRIPTION\n" synopsis "${man}")
string(REGEX MATCH "\n\\.SH OPTIONS\n.*\n\\.SH ENVIRONMENT\n" options "${man}")
string(REGEX MATCHALL "\n\\.TP\n[^\n]+" headings "${options}")
string(REPLACE "\\-" "-" headings "${headings}")
string(REPLACE "\\-" "-" synopsis "${synopsis}")
string(REGEX MATCHALL "--[a-z-]+" in_man "${headings}")
string(REGEX MATCHALL "--[a-z-]+" in_synopsis "${synopsis}")

# The guide's table of options: its rows start with the option in backquotes.
file(STRINGS ${GUIDE} rows REGEX "^\\| `-")
string(REGEX MATCHALL "`--[a-z-]+" in_guide "${rows}")
string(REPLACE "`" "" in_guide "${in_guide}")

set(problems)
foreach(where man synopsis guide)
  foreach(option ${listed})
    if(NOT option IN_LIST in_${where})
      list(APPEND problems "${option} is in --help but not in the ${where}")
    endif()
  endforeach()
  foreach(option ${in_${where}})
    if(NOT option IN_LIST listed)
      list(APPEND problems "the ${where} has ${option}, which --help does not list")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message("documented: ${listed}")
