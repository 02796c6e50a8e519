#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, gives each fuzz target a
# short run (VESK_FUZZ_SECONDS each, 0 to skip), runs every test, and last has the automated player
# play every level set on a release build.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup
cmake --preset asan >/dev/null
cmake --build --preset asan
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

seconds=${VESK_FUZZ_SECONDS:-15}
if [ "$seconds" -gt 0 ]; then
  mkdir -p build/fuzz
  for corpus in fuzz/corpus/*/; do
    target=$(basename "$corpus")
    if ! scripts/fuzz "$target" "$seconds" > "build/fuzz/$target.log" 2>&1; then
      tail -n 60 "build/fuzz/$target.log"
      echo "fuzz target $target failed (log: build/fuzz/$target.log)" >&2
      exit 1
    fi
    echo "fuzz $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$target.log" | grep -o '[0-9]*$') runs, no crash"
  done
fi

# Leaks count as failures in the tests (the fuzz runs above keep their own settings).
# intercept_tls_get_addr=0: this sanitizer runtime guesses the size of a library's thread-local
# block from the 16 bytes before it, which in a sanitized heap are a chunk header; when the GL
# driver's block happened to start 16 bytes into a page, the leak check at exit scanned a made-up
# range and crashed (signal 11). Those blocks are heap chunks the thread's own TLS points to, so
# the leak check still reaches what they hold.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0
# A failed test runs once more (a test that fails twice fails the run): a few tests of windows
# and processes wait on real time, which a loaded shared machine now and then stretches.
ctest --preset asan -j "$(nproc)" --repeat until-pass:2 "$@"

# The automated player's level sets on a release build of the game alone (a sanitized frame costs
# some forty times more; the asan tests above already played level 1 through the same loop).
cmake --preset release >/dev/null
cmake --build --preset release --target vesk
unset ASAN_OPTIONS
ctest --preset play -j "$(nproc)"
