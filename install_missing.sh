# install_missing.sh - sourced by play.sh and test.sh: what both install, and
# the one way both configure build/, so that neither undoes the other's
# options (and with them the other's build).
#
#   install_missing PACKAGE...  apt-get installs the packages that are not
#                               installed yet, through sudo when not run as
#                               root; says nothing when none is missing
#   BUILD_PACKAGES              what configuring and building build/ needs
#   configure_build             configures build/: RelWithDebInfo, tests on
#                               (play.sh builds only the game in it)
BUILD_PACKAGES=(build-essential cmake pkg-config libpng-dev zlib1g-dev liblzo2-dev libsdl2-dev
                libgtest-dev)

install_missing() {
    local missing=() sudo=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    ((${#missing[@]})) || return 0
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

configure_build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLV_TESTS=ON
}
