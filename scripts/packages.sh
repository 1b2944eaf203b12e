# Sourced by the run and test commands: installs the Debian packages named, when missing.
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
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building the program needs.
build_packages=(g++ cmake ninja-build qt6-base-dev libgl-dev fonts-urw-base35 fonts-liberation)
# What the tests and benchmarks add.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev locales desktop-file-utils appstream dpkg-dev)
