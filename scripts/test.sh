#!/usr/bin/env bash
# Sets up the machine, checks the format of the sources and that the rooms of
# core/ and app/ include only downwards, builds with the
# project's warnings as errors (the benchmarks too), runs every test, and runs
# clang-tidy over every source (scripts/tidy.sh); then builds everything a
# second time with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs every test there too (benchmarks and fuzzers are left
# out of that build); then builds the whole project for Windows into
# build-windows/, against Qt for Windows (built once and cached), runs its
# tests under Wine and tests the zip (scripts/test-windows.sh). Last it
# prints what each stage took.
set -euo pipefail
cd "$(dirname "$0")/.."

stages=()
# stage NAME COMMAND...: runs COMMAND and notes its time under NAME.
stage() {
  local name=$1 began=$SECONDS
  shift
  "$@"
  stages+=("$name: $((SECONDS - began)) s")
}

stage setup bash scripts/setup.sh test
stage format bash scripts/check-format.sh
stage includes bash scripts/check-includes.sh
stage build bash scripts/build.sh build -DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_BENCH=ON -DQUILLMARK_WERROR=ON
stage tests bash -c 'cd build && ctest --output-on-failure -j "$(nproc)"'
stage clang-tidy bash scripts/tidy.sh build

# The sanitizers find their faults at -O1 as well as at -O2, and their
# reports need line tables, not full debug information: both halve the
# time this build takes.
stage sanitizer-build bash scripts/build.sh build-asan -DQUILLMARK_WERROR=ON -DQUILLMARK_SANITIZE=ON \
  -DQUILLMARK_BENCH=OFF -DQUILLMARK_FUZZ=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
stage sanitizer-tests bash -c 'cd build-asan && ctest --output-on-failure -j "$(nproc)"'

stage windows bash scripts/test-windows.sh

echo "=== time per stage"
printf '%s\n' "${stages[@]}"
echo "all: $SECONDS s"
