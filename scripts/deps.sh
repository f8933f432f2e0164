# Shared by scripts/run and scripts/test: makes sure the Debian packages the build needs are installed.
# Sourced, not run, with GLINTRA_ROOT set.

# ccache keys on paths relative to the checkout, so a fresh clone elsewhere still hits; the precompiled
# headers are cacheable only when their time stamps and defines are not compared.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$GLINTRA_ROOT}
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
GLINTRA_PACKAGES=(
    cmake ninja-build g++ pkg-config
    libsdl2-dev libsdl2-ttf-dev libasound2-dev
    libfontconfig-dev libicu-dev fonts-dejavu-core fonts-noto-cjk fonts-thai-tlwg
    nlohmann-json3-dev libssl-dev libzip-dev zlib1g-dev libsqlite3-dev libcurl4-openssl-dev libpng-dev
    libcpp-httplib-dev libglib2.0-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libpqxx-dev postgresql
    python3 zip unzip openssl sox xvfb xdotool ccache lld
    dpkg-dev desktop-file-utils appstream
    # The checking builds and the fuzz targets: clang 16 (14 does not compile C++20 coroutines and
    # std::source_location), its libFuzzer and sanitizer runtimes, llvm-symbolizer for readable reports.
    clang-16 libclang-rt-16-dev llvm-16
)

glintra_missing_packages() {
    local missing=()
    for pkg in "${GLINTRA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    echo "${missing[@]}"
}

glintra_ensure_packages() {
    local missing
    missing=$(glintra_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: $missing"
        apt-get update -qq
        # shellcheck disable=SC2086
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
    else
        echo "Missing packages. Run:"
        echo "  sudo apt-get install -y $missing"
        exit 1
    fi
}

# Configures and builds into BUILD_DIR (incremental); extra arguments go to cmake.
glintra_build() {
    local build_dir=$1
    shift
    cmake -S "$GLINTRA_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$build_dir" --parallel "$(nproc)"
}
