#!/usr/bin/env bash
# Kill-9 soak of saves. store_writer stores generation after generation in
# a preference store with the game's own store code (atomic writes with a
# backup, forced onto the disk); it is killed with SIGKILL at a random
# moment 5-64 ms after its start, KILLS times. After each kill the store
# file, read alone, must hold the last generation the writer reported
# complete or the one it was writing, intact, and the game must start on
# the folder without a word about the store.
#
#   tests/soak/kill_saves.sh [KILLS [STORE_WRITER [CHESS [WORK_DIR]]]]
#
# Defaults: 500 kills, build/bin/store_writer, build/bin/chess, a new
# temporary folder. CI runs 40 kills through ctest (soak.kill_saves).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
kills=${1:-500}
writer=${2:-$root/build/bin/store_writer}
chess=${3:-$root/build/bin/chess}
work=${4:-$(mktemp -d)}
data=$work/data
rm -rf "$data" && mkdir -p "$data"

fail() {
  echo "kill_saves: kill $i: $*" >&2
  exit 1
}

held=0 torn=0 renamed=0
started=$(date +%s%N)
for ((i = 1; i <= kills; i++)); do
  "$writer" write "$data" >"$work/written" 2>"$work/writer.err" &
  pid=$!
  sleep "0.0$(printf '%02d' $((RANDOM % 60 + 5)))"
  kill -9 "$pid"
  code=0
  wait "$pid" 2>/dev/null || code=$?
  [ "$code" -eq 137 ] || fail "the writer ended by itself (exit $code): $(cat "$work/writer.err")"

  reported=$(tail -n 1 "$work/written")
  [ -n "$reported" ] || reported=$held  # killed before its first write was complete
  [ -e "$data/preferences.txt.tmp" ] && torn=$((torn + 1))
  if [ ! -e "$data/preferences.txt" ] && [ "$reported" = 0 ]; then
    now=0  # killed before the very first store was in place: still none
  else
    now=$("$writer" check "$data") || fail "the store is damaged ($now)"
  fi
  if [ "$now" = $((reported + 1)) ]; then
    renamed=$((renamed + 1))  # killed between the rename and the report
  elif [ "$now" != "$reported" ]; then
    fail "the store holds generation $now; the old one is $reported, the new one $((reported + 1))"
  fi
  held=$now

  rm -f "$data/log.txt"
  "$chess" --headless --data-dir "$data" --script "$root/tests/soak/start.txt" >"$work/chess.out" 2>&1 ||
    fail "the game did not start cleanly: $(cat "$work/chess.out")"
  if grep -q "preferences" "$data/log.txt"; then fail "the game reported: $(grep preferences "$data/log.txt")"; fi
done
ms=$((($(date +%s%N) - started) / 1000000))
echo "kill_saves: $kills kills survived in $ms ms: store at generation $held;" \
  "$torn kills left a half-written temporary file, $renamed came just after a new store was in place"
