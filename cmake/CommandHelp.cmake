# Writes a help2man include file OUT for PROGRAM: the copyright, and with
# COMMANDS set, a COMMANDS section holding each command's own --help, the
# commands taken from the "Commands:" list of PROGRAM --help.
#   cmake -DPROGRAM=<file> -DOUT=<file> [-DCOMMANDS=ON] -P CommandHelp.cmake

# Help text as roff that keeps the lines as they are.
function(to_roff text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(body "[COPYRIGHT]\nCopyright (c) 2026 Tovra. MIT License.\n\n")
string(APPEND body "[SEE ALSO]\n.BR lexoria (1),\n.BR lexoria\\-cli (1)\n")
if(COMMANDS)
  execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --help failed")
  endif()
  string(REGEX MATCH "\nCommands:\n(([ ]+[^\n]+\n)+)" _ "${help}")
  string(REGEX MATCHALL "\n  [a-z-]+" names "\n${CMAKE_MATCH_1}")
  string(APPEND body "\n[COMMANDS]\n")
  foreach(name IN LISTS names)
    string(STRIP "${name}" name)
    execute_process(COMMAND ${PROGRAM} ${name} --help
                    OUTPUT_VARIABLE text RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${PROGRAM} ${name} --help failed")
    endif()
    to_roff("${text}" text)
    string(APPEND body ".SS ${name}\n.nf\n${text}.fi\n")
  endforeach()
endif()
file(WRITE ${OUT} "${body}")
