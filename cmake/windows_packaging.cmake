# What a Windows user downloads: an installer made with NSIS, and a portable .zip of the same
# programs. `cmake --build --preset windows --target windows_packages` leaves both in
# packages/. Each is written under a temporary name and renamed only when whole, so that a failed
# step never leaves something that looks finished.
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
    message(STATUS "makensis not found (Debian's nsis): no windows_packages target")
    return()
endif()
set(programs timer555 timer555-designer timer555-cli)
set(packages ${CMAKE_BINARY_DIR}/packages)
set(portable_name ${PROJECT_NAME}-${PROJECT_VERSION}-windows-x86_64)
set(programs_dir ${CMAKE_BINARY_DIR}/packages-stage/${portable_name})
set(installer ${packages}/${PROJECT_NAME}-${PROJECT_VERSION}-setup.exe)
set(installer_part ${installer}.part)
set(portable_zip ${packages}/${portable_name}.zip)
# The licence as Windows editors expect a text file.
set(license ${CMAKE_BINARY_DIR}/LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${license} NEWLINE_STYLE CRLF)
set(program_ico ${CMAKE_BINARY_DIR}/ui/timer555-resources/timer555.ico)

set(copy_programs)
foreach(program ${programs})
    list(APPEND copy_programs COMMAND ${CMAKE_STRIP} -o ${programs_dir}/${program}.exe
         $<TARGET_FILE:${program}>)
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/installer.nsi.in
    ${CMAKE_BINARY_DIR}/installer.nsi @ONLY)

add_custom_command(OUTPUT ${installer} ${portable_zip}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${programs_dir} ${installer} ${installer_part}
            ${portable_zip} ${portable_zip}.part
    COMMAND ${CMAKE_COMMAND} -E make_directory ${programs_dir} ${packages}
    ${copy_programs}
    COMMAND ${CMAKE_COMMAND} -E copy ${license} ${programs_dir}/LICENSE.txt
    COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${CMAKE_BINARY_DIR}/installer.nsi
    COMMAND ${CMAKE_COMMAND} -E rename ${installer_part} ${installer}
    COMMAND ${CMAKE_COMMAND} -E chdir ${programs_dir}/.. ${CMAKE_COMMAND} -E tar cf
            ${portable_zip}.part --format=zip ${portable_name}
    COMMAND ${CMAKE_COMMAND} -E rename ${portable_zip}.part ${portable_zip}
    DEPENDS ${programs} ${CMAKE_BINARY_DIR}/installer.nsi ${license}
    VERBATIM)
add_custom_target(windows_packages DEPENDS ${installer} ${portable_zip})
