# shellcheck shell=bash
# The sanitizer build folders and how each is configured, shared by
# scripts/sanitize.sh and fuzz/run.sh (which fuzzes with the programs of the
# AddressSanitizer tree): both configure a tree the same way, so neither undoes
# the other's configuration. Sourced, not run.
asan_tree=${ZENTOK_ASAN_BUILD_DIR:-build-asan}
tsan_tree=${ZENTOK_TSAN_BUILD_DIR:-build-tsan}
sanitizer_configure=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
  -DZENTOK_BUILD_BENCH=OFF -DZENTOK_BUILD_TESTS=ON)

configure_asan_tree() {
  cmake -S . -B "$asan_tree" "${sanitizer_configure[@]}" \
    -DZENTOK_SANITIZE=address,undefined -DZENTOK_FUZZ=ON >/dev/null
}

configure_tsan_tree() {
  cmake -S . -B "$tsan_tree" "${sanitizer_configure[@]}" -DZENTOK_SANITIZE=thread >/dev/null
}
