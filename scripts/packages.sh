# Sourced by the project's commands: the Debian 12 packages each step needs, and a way to install
# the ones missing.
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing ${missing[*]}" >&2
    # One install at a time: CI makes Qt for Windows while other steps install their own packages.
    local lock=(flock /var/lib/apt/timer555.lock)
    "${sudo[@]}" "${lock[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive "${lock[@]}" \
        apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Building and running the programs: the compiler and tools, Qt with its platform plugins, the
# window's font and the font configuration library it reads early, and the command line's
# argument and JSON libraries.
build_packages=(g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libfontconfig-dev
    fonts-urw-base35 fonts-liberation libcli11-dev nlohmann-json3-dev)
# What the tests and benchmarks add: the test and benchmark libraries, the German locale, the
# validators of the desktop entry, metainfo and MIME type, man to render the manual page, ngspice to run the
# exported netlists, and what CPack's Debian package needs (`file` for dpkg-shlibdeps).
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev locales desktop-file-utils appstream
    shared-mime-info man-db dpkg-dev file ngspice)
# The web page: Debian's Emscripten (with the JSON library's headers), Node.js for its tests and
# Chromium to run them in, and the certificate authorities npm needs to reach its registry.
# npm comes from Debian unless Node.js brought its own.
web_packages=(emscripten nodejs chromium nlohmann-json3-dev ca-certificates)
# The start-up measurement: a virtual display, a session bus, and the X client library its
# observer uses.
startup_packages=(xvfb dbus-daemon libxcb1-dev)
# The presets only CI and developers build: the benchmarks need the test packages, the fuzz
# target Clang with its sanitizer and libFuzzer runtime.
preset_packages=("${build_packages[@]}" "${test_packages[@]}" clang libclang-rt-14-dev)
# Building for Windows: the MinGW-w64 cross compilers, what fetching and unpacking Debian's Qt
# source takes, the build machine's compiler and Qt (the icon tool, Qt's host tools), GoogleTest's
# source, the header-only libraries, Wine and the fonts to run the tests, and NSIS.
windows_packages=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    cmake ninja-build dpkg-dev patch g++ qt6-base-dev qt6-base-dev-tools googletest
    libcli11-dev nlohmann-json3-dev wine wine64 fonts-wine fonts-urw-base35 nsis)

# The Debian archive this machine's apt uses for bookworm (its own mirror or proxy, if it has
# one), from the one-line and the deb822 source lists; Debian's own when none is named.
debian_archive() {
    local found
    found=$(
        {
            cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
                awk '$1 == "deb" && $0 ~ /[[:space:]]bookworm[[:space:]]/ {
                    for (i = 2; i <= NF; i++) if ($i !~ /^\[/) { print $i; exit } }'
            cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
                awk 'BEGIN { RS = ""; FS = "\n" }
                    /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && /(^|\n)Suites:[^\n]*[ \t]bookworm([ \t]|\n|$)/ {
                        for (i = 1; i <= NF; i++) if ($i ~ /^URIs:/) {
                            split($i, words, /[ \t]+/); print words[2]; exit } }'
        } | grep -v -e '-security' | head -n 1
    ) || true
    echo "${found:-http://deb.debian.org/debian}"
}
