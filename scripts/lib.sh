# Shared set-up for scripts/play and scripts/test: installs the Debian packages the build needs
# (only those missing, so a second run costs nothing) and configures and builds a preset.

SKERRY_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

SKERRY_PACKAGES=(
    cmake g++ ninja-build pkg-config
    libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
    libglm-dev libstb-dev nlohmann-json3-dev libfmt-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)

# The fuzz preset on top of those: Debian's clang 14 with its libFuzzer (scripts/test and
# scripts/soak; scripts/play needs neither).
SKERRY_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# The WebAssembly build (the web preset) on top of those: Emscripten, node to run its tests and
# simulator, and GoogleTest's sources to build for it. scripts/play needs none of them.
SKERRY_WEB_PACKAGES=(emscripten nodejs googletest)

# skerry_install_packages [PACKAGE...]: installs those missing of the given packages, by default
# the native build's.
skerry_install_packages() {
    local wanted=("$@")
    if [ ${#wanted[@]} -eq 0 ]; then
        wanted=("${SKERRY_PACKAGES[@]}")
    fi
    local missing=()
    local pkg
    for pkg in "${wanted[@]}"; do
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
    # Another package manager (an update running in the background) may hold the dpkg lock:
    # wait up to ten minutes for it instead of failing at once. `env` carries the settings
    # through sudo, which would drop them from the environment; messages in English, so that a
    # held lock can be told from other failures.
    local apt=($sudo env LC_ALL=C DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
    # The timeout covers the dpkg lock only, not the package lists' lock that `update` takes:
    # try again while another process holds that one, for up to the same ten minutes.
    local deadline=$((SECONDS + 600))
    local output
    local told=""
    while ! output="$("${apt[@]}" update -qq 2>&1)"; do
        if ! grep -q "Could not get lock" <<<"$output" || [ "$SECONDS" -ge "$deadline" ]; then
            printf '%s\n' "$output" >&2
            return 1
        fi
        if [ -z "$told" ]; then
            echo "Waiting for another package manager to release the package lists..."
            told=1
        fi
        sleep 5
    done
    if [ -n "$output" ]; then
        printf '%s\n' "$output"
    fi
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

skerry_install_fuzz_packages() {
    skerry_install_packages "${SKERRY_PACKAGES[@]}" "${SKERRY_FUZZ_PACKAGES[@]}"
}

skerry_install_web_packages() {
    skerry_install_packages "${SKERRY_PACKAGES[@]}" "${SKERRY_WEB_PACKAGES[@]}"
}

# The browser tests: Debian's Chromium, and npm for playwright-core (a node that brings its own npm,
# as NodeSource's does, keeps it).
skerry_install_browser_packages() {
    skerry_install_packages chromium
    if ! command -v npm >/dev/null 2>&1; then
        skerry_install_packages npm
    fi
}

# Emscripten's tools need node to find Debian's JavaScript modules.
skerry_web_environment() {
    export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
}

# skerry_build PRESET [TARGET...]: configures the preset when needed and builds it (the targets
# given, or everything).
skerry_build() {
    local preset="$1"
    shift
    cd "$SKERRY_ROOT"
    if [ ! -f "build/$preset/build.ninja" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    if [ $# -gt 0 ]; then
        cmake --build --preset "$preset" --target "$@"
    else
        cmake --build --preset "$preset"
    fi
}
