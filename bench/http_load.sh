#!/bin/sh
# Load on the loopback server with wrk (keep-alive, several connections):
# requests per second for POST /translate, and in the same run for a small
# static file from the same server, for comparison.
#
# usage: bench/http_load.sh [ZENTOK] [SECONDS] [CONNECTIONS] [THREADS] [STATIC_PATH]
#   ZENTOK       the executable (default: build/host/zentok)
#   SECONDS      length of each of the two runs (default: 10)
#   CONNECTIONS  open connections (default: 8)
#   THREADS      wrk threads (default: 2)
#   STATIC_PATH  the static file (default: /style.css)
set -eu

zentok=${1:-build/host/zentok}
seconds=${2:-10}
connections=${3:-8}
threads=${4:-2}
static_path=${5:-/style.css}

command -v wrk >/dev/null || { echo "http_load: wrk is not installed" >&2; exit 2; }
[ -x "$zentok" ] || { echo "http_load: no executable at $zentok" >&2; exit 2; }

work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

"$zentok" serve >"$work/address" 2>"$work/errors" &
server_pid=$!
tries=0
until [ -s "$work/address" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$server_pid" 2>/dev/null; then
        echo "http_load: the server did not start" >&2
        cat "$work/errors" >&2
        exit 1
    fi
    sleep 0.1
done
address=$(head -n 1 "$work/address")

# Several names in turn, Latin and Greek, as a page's lines would come.
cat >"$work/translate.lua" <<'LUA'
wrk.method = "POST"
wrk.headers["Content-Type"] = "application/json"
local words = { "Roma", "Athenae", "Cicero", "Ἀθῆναι", "Καλλιόπη", "Thucydides", "Ὅμηρος", "Vergilius" }
local bodies = {}
for i, w in ipairs(words) do bodies[i] = '{"Word":"' .. w .. '"}' end
local n = 0
request = function()
    n = n % #bodies + 1
    return wrk.format(nil, nil, nil, bodies[n])
end
LUA

run() {
    label=$1
    shift
    wrk -t"$threads" -c"$connections" -d"${seconds}s" "$@" >"$work/out" 2>&1
    rate=$(awk '/^Requests\/sec:/ { print $2 }' "$work/out")
    latency=$(awk '$1 == "Latency" { print $2; exit }' "$work/out")
    printf '%-28s %12s requests/s   (mean latency %s)\n' "$label" "${rate:-?}" "${latency:-?}"
    if grep -q 'Non-2xx' "$work/out"; then
        echo "  warning: $(grep 'Non-2xx' "$work/out")"
    fi
}

echo "server $address, $connections connections, $threads wrk threads, ${seconds}s each"
run "POST /translate" -s "$work/translate.lua" "$address/translate"
run "GET $static_path" "$address$static_path"
