# Shared set-up for scripts/play and scripts/test: installs the Debian packages the build needs
# (only those missing, so a second run costs nothing) and configures and builds a preset.

SKERRY_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SKERRY_PACKAGES=(
    cmake g++ ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    libglm-dev libstb-dev nlohmann-json3-dev libfmt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

skerry_install_packages() {
    local missing=()
    local pkg
    for pkg in "${SKERRY_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
            return 1
        fi
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

skerry_build() {
    local preset="$1"
    cd "$SKERRY_ROOT"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset"
}
