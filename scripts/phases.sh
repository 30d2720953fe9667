# shellcheck shell=bash
# Phases of a long script, timed, and a table of their wall and processor
# times printed when the script ends, however it ends. Sourced, not run
# (scripts/test.sh).
#
#   phase NAME COMMAND...            runs COMMAND; a failure ends the script
#   phase_alongside NAME COMMAND...  starts COMMAND beside what follows, its
#                                    output in a log of its own
#   phase_join NAME                  waits for it, shows its output, and ends
#                                    the script if it failed
#
# Output of a phase run alongside is held back until it is joined, so the
# output of two phases never interleaves and a failure reads from top to
# bottom. A phase still running when the script ends is stopped.
#
# Processor time is what the phase's processes used (user and system, as
# bash's `times` counts its children): where the processors are busy
# throughout, it is what a phase costs the run, whatever its wall time.

phase_names=()     # in the order they started
declare -A phase_started phase_seconds phase_cpu phase_result phase_pid phase_log
phase_dir=$(mktemp -d)
phase_failed=""
script_started=$(date +%s)

phase() {
  local name=$1 status=0 started
  shift
  echo "== $name"
  phase_names+=("$name")
  started=$(date +%s)
  phase_started[$name]=$started
  phase_result[$name]=running
  # In a subshell, which counts the processor time of what it ran.
  (
    status=0
    "$@" || status=$?
    times >"$phase_dir/cpu"
    exit "$status"
  ) || status=$?
  phase_seconds[$name]=$(($(date +%s) - started))
  phase_cpu[$name]=$(phase_cpu_seconds "$phase_dir/cpu")
  phase_end "$name" "$status"
}

phase_alongside() {
  local name=$1 log
  shift
  log=$phase_dir/${#phase_names[@]}.log
  echo "== $name: started alongside what follows, output when it is done"
  phase_names+=("$name")
  phase_started[$name]=$(date +%s)
  phase_result[$name]=running
  phase_log[$name]=$log
  # The command runs in a new bash: a function of the script must go with it.
  if declare -F "$1" >/dev/null; then export -f "$1"; fi
  # A process group of its own, so that stopping it stops its builds too; it
  # writes its own time and status, as it may end long before it is joined.
  setsid bash -c 'started=$(date +%s); status=0; "${@:2}" || status=$?
                  times >"$1.cpu"
                  echo "$(($(date +%s) - started)) $status" >"$1.done"; exit "$status"' \
    _ "$log" "$@" >"$log" 2>&1 </dev/null &
  phase_pid[$name]=$!
}

phase_join() {
  local name=$1 seconds status
  wait "${phase_pid[$name]}" || true
  unset "phase_pid[$name]"
  echo "== $name (ran alongside): its output"
  cat "${phase_log[$name]}"
  if [ -f "${phase_log[$name]}.done" ]; then
    read -r seconds status <"${phase_log[$name]}.done"
  else
    seconds=$(($(date +%s) - phase_started[$name])) status=1
  fi
  phase_seconds[$name]=$seconds
  phase_cpu[$name]=$(phase_cpu_seconds "${phase_log[$name]}.cpu")
  phase_end "$name" "$status"
}

# The user and system time of a shell and its children from the output of
# `times` (two lines like "1m2.345s 0m6.789s"), in whole seconds; nothing if
# there is none.
phase_cpu_seconds() {
  [ -s "$1" ] || return 0
  awk '{ for (i = 1; i <= 2; i++) { split($i, t, /[ms]/); total += t[1] * 60 + t[2] } }
       END { printf "%d\n", total + 0.5 }' "$1"
}

# Records how a phase ended; a failure ends the script with its status.
phase_end() {
  local name=$1 status=$2
  if [ "$status" -ne 0 ]; then
    phase_result[$name]="FAILED (exit $status)"
    echo "-- $name: FAILED (exit $status)"
    phase_failed=$name
    exit "$status"
  fi
  phase_result[$name]=passed
}

phase_minutes() {  # seconds -> m:ss
  printf '%d:%02d' $(($1 / 60)) $(($1 % 60))
}

phase_table() {
  local name pid now seconds cpu sum=0 cpu_sum=0 alongside
  now=$(date +%s)
  for name in "${!phase_pid[@]}"; do
    pid=${phase_pid[$name]}
    kill -TERM -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    phase_seconds[$name]=$((now - phase_started[$name]))
    phase_result[$name]="stopped"
    echo "-- $name (ran alongside) was stopped; its output so far:"
    tail -40 "${phase_log[$name]}"
  done
  echo
  echo "Phase times (wall clock; \"from\" is minutes after the start; \"cpu\" is processor time):"
  printf '  %-44s %6s %7s %7s  %s\n' phase from took cpu result
  for name in "${phase_names[@]}"; do
    seconds=${phase_seconds[$name]:-$((now - phase_started[$name]))}
    sum=$((sum + seconds))
    alongside=""
    [ -n "${phase_log[$name]:-}" ] && alongside=" (alongside)"
    cpu=${phase_cpu[$name]:-}
    cpu_sum=$((cpu_sum + ${cpu:-0}))
    printf '  %-44s %6s %7s %7s  %s\n' "$name$alongside" \
      "$(phase_minutes $((phase_started[$name] - script_started)))" \
      "$(phase_minutes "$seconds")" "$([ -n "$cpu" ] && phase_minutes "$cpu" || echo -)" "${phase_result[$name]}"
  done
  printf '  %-44s %6s %7s %7s\n' "sum of the phases" "" "$(phase_minutes "$sum")" "$(phase_minutes "$cpu_sum")"
  printf '  %-44s %6s %7s %7s\n' "whole run ($(nproc) processors)" "" "$(phase_minutes $((now - script_started)))" \
    "$(phase_minutes $(((now - script_started) * $(nproc))))"
  if [ -n "$phase_failed" ]; then
    echo "The run failed in \"$phase_failed\": its output ends just above this table."
  fi
  rm -rf "$phase_dir"
}

# The script's own exit status stays the one it ended with.
trap 'phase_status=$?; phase_table; exit "$phase_status"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
