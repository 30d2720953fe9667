#!/usr/bin/env bash
# Builds the libFuzzer targets in the AddressSanitizer and
# UndefinedBehaviorSanitizer tree of the tests (clang, build-asan: see
# scripts/sanitize.sh) and runs each for a chosen time.
#
#   fuzz/run.sh [SECONDS_PER_TARGET] [TARGET...]      (default 60 s, every target)
#
# Each target starts from seeds made from the project's tests and data
# (make_seeds.py) and from the inputs kept in fuzz/regressions/<target>/; the
# corpus it grows is kept in build-asan/fuzz-work/<target>/corpus for the next
# run. An input that breaks a target is written to
# build-asan/fuzz-work/<target>/artifacts/; keep it in fuzz/regressions/<target>/
# once the fault is mended. Exits non-zero if any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
source scripts/sanitizer-trees.sh
build=$asan_tree

configure_asan_tree
all_targets=$(cmake --build "$build" --target help | sed -n 's/^\([a-z_]*_fuzz\): .*/\1/p' | sort)
targets=${*:-$all_targets}
# shellcheck disable=SC2086
cmake --build "$build" -j2 --target $targets

failed=()
summary=()
for target in $targets; do
  work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus" "$work/artifacts"
  rm -rf "$work/seeds"
  python3 fuzz/make_seeds.py "$target" "$work"
  inputs=("$work/corpus" "$work/seeds")
  [ -d "fuzz/regressions/$target" ] && inputs+=("fuzz/regressions/$target")
  # The HTTP targets get inputs past the server's 64 KiB bounds.
  length=()
  case $target in translate_request_fuzz | websocket_handshake_fuzz | static_path_fuzz) length=(-max_len=262144) ;; esac
  log="$work/last-run.log"
  echo "== $target: ${seconds} s"
  status=0
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 "${length[@]}" \
    -dict="$work/target.dict" -artifact_prefix="$work/artifacts/" -print_final_stats=1 \
    "${inputs[@]}" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  summary+=("$target: ${seconds} s, ${execs:-?} executions, ${cov:-cov: ?} edges, peak RSS ${rss:-?} MB, exit $status")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    tail -60 "$log"
  fi
done
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz-work/<target>/artifacts/)" >&2
  exit 1
fi
