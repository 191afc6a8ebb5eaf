# Sourced by scripts/build, scripts/run and scripts/test: the steps they share, each reported
# by name when it fails, after the output of the command that failed.
set -euo pipefail

vesk_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
vesk_script="scripts/$(basename "$0")"
vesk_step=""
# How many compilers and tests run at once; a shared machine sets VESK_JOBS lower.
vesk_jobs="${VESK_JOBS:-$(nproc)}"

vesk_report_failure() {
  local status=$?
  if [ "$status" -ne 0 ] && [ -n "$vesk_step" ]; then
    echo "$vesk_script: failed while $vesk_step (exit status $status)." >&2
  fi
}
trap vesk_report_failure EXIT

# Runs a command whose output only matters when it fails: kept aside, shown on failure.
vesk_quietly() {
  local log status=0
  log="$(mktemp)"
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then cat "$log" >&2; fi
  rm -f "$log"
  return "$status"
}

if [ "${VESK_SANITIZE:-0}" = "1" ]; then
  vesk_build="$vesk_root/build-asan"
  vesk_build_flags=(-DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON -DVESK_BUILD_BENCHMARKS=OFF)
  # Leaks that libdbus and libgio keep for the life of every process are not ours to report;
  # the programs the tests start inherit this too.
  export LSAN_OPTIONS="suppressions=$vesk_root/tests/sanitizer/lsan-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
else
  vesk_build="$vesk_root/build"
  vesk_build_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

vesk_bootstrap() {
  vesk_step="installing the system packages (scripts/bootstrap)"
  "$vesk_root/scripts/bootstrap"
}

# One compiler cache serves every build of these sources: the test build, the sanitizer build,
# the package's build and any other checkout on this machine. Paths under the checkout are
# hashed relative to the build folder, so two checkouts share their objects.
vesk_cache_compiles() {
  if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$vesk_root" CCACHE_NOHASHDIR=1
    export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-20G}"
    vesk_build_flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
}

vesk_compile() {
  vesk_cache_compiles
  vesk_step="configuring the build (cmake)"
  vesk_quietly cmake -S "$vesk_root" -B "$vesk_build" -G Ninja "${vesk_build_flags[@]}"
  vesk_step="building (compiler and linker messages above)"
  cmake --build "$vesk_build" --parallel "$vesk_jobs"
}
