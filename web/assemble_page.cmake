# Puts the page together as one file: the shell with its style, its script, the worker's script,
# the module's JavaScript, its WebAssembly (compressed with gzip, written as base64) and the answer
# to the form's first values, written into it. Run by the build: cmake -P with SOURCE, MODULE (the
# module's .js, its .wasm beside it), FIRST_ANSWER (JSON) and OUTPUT set.
# The project's policies: @NAME@ in the placeholders below is text, not a variable's value.
cmake_minimum_required(VERSION 3.24)
file(READ ${SOURCE}/page.html page)
file(READ ${SOURCE}/page.css style)
file(READ ${SOURCE}/page.js script)
file(READ ${SOURCE}/page_worker.js worker)
file(READ ${MODULE} module)
file(READ ${FIRST_ANSWER} first)
string(REGEX REPLACE "\\.js$" ".wasm" wasm_file "${MODULE}")
execute_process(
    COMMAND gzip -9 -n -c ${wasm_file}
    COMMAND base64 -w 0
    OUTPUT_VARIABLE wasm
    RESULTS_VARIABLE statuses)
foreach(status IN LISTS statuses)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not compress ${wasm_file}: ${statuses}")
    endif()
endforeach()
foreach(part style script worker module first)
    # Text inside a script or style element ends at the first "</" of its closing tag.
    string(FIND "${${part}}" "</script" script_end)
    string(FIND "${${part}}" "</style" style_end)
    if(NOT script_end EQUAL -1 OR NOT style_end EQUAL -1)
        message(FATAL_ERROR "the page's ${part} holds a closing tag and cannot be inlined")
    endif()
endforeach()
string(REPLACE "@PAGE_CSS@" "${style}" page "${page}")
string(REPLACE "@PAGE_JS@" "${script}" page "${page}")
string(REPLACE "@WORKER_JS@" "${worker}" page "${page}")
string(REPLACE "@MODULE_JS@" "${module}" page "${page}")
string(REPLACE "@MODULE_WASM@" "${wasm}" page "${page}")
string(REPLACE "@FIRST_ANSWER@" "${first}" page "${page}")
file(WRITE ${OUTPUT}.part "${page}")
file(RENAME ${OUTPUT}.part ${OUTPUT})
