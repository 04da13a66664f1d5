#!/usr/bin/env bash
# The test job: builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, then the concurrency tests with ThreadSanitizer. Any failure or sanitizer report
# fails it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/test"

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DY5_SANITIZE=ON -DY5_BUILD_TESTS=ON \
      -DY5_BUILD_BENCH=ON
cmake --build "$build"

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:strict_string_checks=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"

# The concurrency tests once more under ThreadSanitizer (instances made and closed on eight threads;
# the render racing the host's other thread), in a build of its own that holds only those tests and
# the bundle they load. Any report fails the job.
tsan="$root/build/tsan"
cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DY5_TSAN=ON -DY5_BUILD_TESTS=ON
cmake --build "$tsan" --target concurrency_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" "$tsan/tests/acceptance/concurrency_tests"

