# Programs the build runs, made for the machine that builds. A cross build's compiler makes
# programs for another system, so there they are a project of their own, built with the build
# machine's compiler and its Qt (QT_HOST_PATH, as Qt's own cross builds have it).
if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(host_tools ${CMAKE_BINARY_DIR}/host-tools)
    ExternalProject_Add(timer555_host_tools
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/export_icon
        BINARY_DIR ${host_tools}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH=${QT_HOST_PATH}
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${host_tools}/timer555_export_icon)
    add_executable(timer555_export_icon IMPORTED GLOBAL)
    set_target_properties(timer555_export_icon
        PROPERTIES IMPORTED_LOCATION ${host_tools}/timer555_export_icon)
    add_dependencies(timer555_export_icon timer555_host_tools)
else()
    add_subdirectory(tools/export_icon)
endif()
