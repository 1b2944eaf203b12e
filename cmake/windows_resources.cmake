# What a Windows program carries besides its code: its icon (an .ico made at build time from the
# same XPM picture the window shows), its version information and its application manifest.
function(timer555_windows_resources target icon description)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    set(ico ${folder}/${target}.ico)
    set(xpm ${PROJECT_SOURCE_DIR}/icons/pictures/${icon}.xpm)
    add_custom_command(OUTPUT ${ico}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
        COMMAND timer555_export_icon ${xpm} ${ico}
        DEPENDS timer555_export_icon ${xpm}
        VERBATIM)
    set(name ${target})
    set(manifest ${PROJECT_SOURCE_DIR}/cmake/windows/program.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/program.rc.in ${folder}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${folder}/${target}.rc ${ico})
    set_source_files_properties(${folder}/${target}.rc PROPERTIES OBJECT_DEPENDS "${ico};${manifest}")
endfunction()
