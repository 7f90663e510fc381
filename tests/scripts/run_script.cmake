# Runs one script test through `shopalong --headless` and checks how it ended.
#   cmake -DSHOPALONG=exe -DSCRIPT=file -DCONTENT=dir -DTEST_CONTENT=dir -DPREFS=file -P run_script.cmake
# Header comments in the script say what to expect (each optional, any number of stderr lines):
#   # exit: N            the exit code (default 0)
#   # content: NAME      a test content folder, tests/data/NAME as assembled in the build
#                        (default: the game's built content)
#   # args: ...          more command-line arguments
#   # stderr: TEXT       standard error must contain TEXT
#   # prefs: unwritten   the preferences file must not exist afterwards
#   # prefs-file: TEXT   the preferences file holds exactly TEXT when the run starts
# The run starts from a fresh preferences file unless FRESH_PREFS is OFF (the later scripts of a
# restart chain, see CMakeLists.txt).

cmake_policy(VERSION 3.20)

set(expected 0)
set(content ${CONTENT})
set(extra_args)
set(stderr_parts)
set(prefs_check)
file(STRINGS ${SCRIPT} header REGEX "^#[ \t]*(exit|content|args|stderr|prefs|prefs-file):")
foreach(line IN LISTS header)
    string(REGEX MATCH "^#[ \t]*([a-z-]+):[ \t]*(.*)$" _ "${line}")
    set(key ${CMAKE_MATCH_1})
    string(STRIP "${CMAKE_MATCH_2}" value)
    if(key STREQUAL "exit")
        set(expected ${value})
    elseif(key STREQUAL "content")
        set(content ${TEST_CONTENT}/${value})
    elseif(key STREQUAL "args")
        separate_arguments(more UNIX_COMMAND "${value}")
        list(APPEND extra_args ${more})
    elseif(key STREQUAL "stderr")
        list(APPEND stderr_parts "${value}")
    elseif(key STREQUAL "prefs")
        set(prefs_check ${value})
    elseif(key STREQUAL "prefs-file")
        set(prefs_text "${value}")
    endif()
endforeach()

get_filename_component(prefs_dir ${PREFS} DIRECTORY)
file(MAKE_DIRECTORY ${prefs_dir})
if(NOT DEFINED FRESH_PREFS OR FRESH_PREFS)
    file(REMOVE ${PREFS})
    file(GLOB leftovers ${PREFS}.*)
    if(leftovers)
        file(REMOVE ${leftovers})
    endif()
endif()
if(DEFINED prefs_text)
    file(WRITE ${PREFS} "${prefs_text}")
endif()
# A script's own --script or --prefs stands instead of the default one (an option is given once).
set(script_arg --script ${SCRIPT})
set(prefs_arg --prefs ${PREFS})
if("--script" IN_LIST extra_args)
    set(script_arg)
endif()
if("--prefs" IN_LIST extra_args)
    set(prefs_arg)
endif()
execute_process(
    COMMAND ${SHOPALONG} --headless --trace ${script_arg} --content ${content} ${prefs_arg}
            ${extra_args}
    RESULT_VARIABLE code
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)

set(problems)
if(NOT code STREQUAL expected)
    list(APPEND problems "exit code ${code}, expected ${expected}")
endif()
foreach(part IN LISTS stderr_parts)
    string(FIND "${err}" "${part}" at)
    if(at EQUAL -1)
        list(APPEND problems "standard error lacks: ${part}")
    endif()
endforeach()
if(prefs_check STREQUAL "unwritten" AND EXISTS ${PREFS})
    list(APPEND problems "the preferences file was written")
endif()

if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "${SCRIPT}:\n  ${text}\n--- stdout:\n${out}--- stderr:\n${err}")
endif()
message(STATUS "exit ${code} as expected\n${err}")
