# The header-only libraries: CLI11 for the command line's arguments, nlohmann-json for the JSON
# report. A cross build (Windows, WebAssembly) takes them from the build machine, and only their
# own headers, not the rest of its /usr/include.
if(CMAKE_CROSSCOMPILING)
    set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
    file(MAKE_DIRECTORY ${host_headers})
    foreach(folder CLI nlohmann)
        file(CREATE_LINK /usr/include/${folder} ${host_headers}/${folder} SYMBOLIC)
    endforeach()
    add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
    add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
    target_include_directories(CLI11::CLI11 INTERFACE ${host_headers})
    target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${host_headers})
else()
    find_package(CLI11 REQUIRED)
    find_package(nlohmann_json 3.10 REQUIRED)
endif()
