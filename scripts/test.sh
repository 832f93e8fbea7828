#!/usr/bin/env bash
# Sets up the machine, checks the format of the sources and that the rooms of
# core/ and app/ include only downwards, builds with the
# project's warnings as errors (the benchmarks too), runs every test, and runs
# clang-tidy over every source (scripts/tidy.sh); then builds everything a
# second time with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there too (benchmarks and fuzzers are left
# out of that build); then builds the core, the tools and their tests for
# Windows into build-windows/ and runs them under Wine (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/check-format.sh
bash scripts/check-includes.sh
bash scripts/build.sh build -DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_BENCH=ON -DQUILLMARK_WERROR=ON
(cd build && ctest --output-on-failure -j "$(nproc)")
bash scripts/tidy.sh build

bash scripts/build.sh build-asan -DQUILLMARK_WERROR=ON -DQUILLMARK_SANITIZE=ON -DQUILLMARK_BENCH=OFF -DQUILLMARK_FUZZ=OFF
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
(cd build-asan && ctest --output-on-failure -j "$(nproc)")

bash scripts/test-windows.sh
