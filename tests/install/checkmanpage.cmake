# A man page as man shows it, in plain ASCII (in UTF-8 an option's dashes would be other
# characters): the formatter warns of nothing, the page names its program in its NAME line (which
# the formatter may justify with more spaces), and every option that the program's --help lists
# is on the page.
#   cmake -DPAGE=….1 -DPROGRAM=… -P checkmanpage.cmake
get_filename_component(name ${PAGE} NAME_WE)
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPAGER=cat MANWIDTH=80 LC_ALL=C
        man --warnings -l ${PAGE}
    RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${PAGE} failed (${result}): ${warnings}")
endif()
if(NOT page MATCHES "NAME\n +${name} +- [a-z]")
    message(FATAL_ERROR "${PAGE} has no NAME line for ${name}:\n${page}")
endif()
execute_process(COMMAND ${PROGRAM} --help RESULT_VARIABLE result OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--[a-z][a-z-]*" options "${help}")
list(REMOVE_DUPLICATES options)
list(LENGTH options count)
if(NOT result EQUAL 0 OR count LESS 2)
    message(FATAL_ERROR "${PROGRAM} --help failed (${result}) or lists no options:\n${help}")
endif()
foreach(option ${options} --version)
    string(FIND "${page}" "${option}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${PAGE} lacks ${option}, which --help lists:\n${page}")
    endif()
endforeach()
message(STATUS "${name}.1: ${count} options, as --help lists them")
