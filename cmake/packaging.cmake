# A Debian package of the installed program: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME timer555)
set(CPACK_PACKAGE_VENDOR "The 555 timer component selection developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Choose the timing resistors and capacitor of a 555 timer")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick R1, R2 and C from preferred-value lists and the window shows at once the astable \
frequency and duty cycle, or the monostable pulse length, tells which resistors are E12 values \
and warns about capacitors above 100 uF. timer555-cli finds the parts for a target frequency, \
duty cycle or pulse from any preferred-value series or the parts on hand, with worst-case \
tolerance bands.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_VENDOR} <maintainers@timer555.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# The Qt libraries come from dpkg-shlibdeps; the platform plugin and the window's font are loaded
# at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-urw-base35")

include(CPack)
