#!/usr/bin/env bash
# Kill-9 soak of saves. store_writer stores generation after generation in
# a preference store and a kept match with the game's own code (atomic
# writes, the store's backup, both forced onto the disk); it is killed with
# SIGKILL at a random moment 5-64 ms after its start, KILLS times. After
# each kill the store file, read alone, and the kept match must each hold
# the last generation the writer reported complete or the one it was
# writing, intact, and the game must start on the folder without a word
# about either.
#
#   tests/soak/kill_saves.sh [KILLS [STORE_WRITER [CHESS [WORK_DIR]]]]
#
# Defaults: 500 kills, build/bin/store_writer, build/bin/chess, a new
# temporary folder. CI runs 40 kills through ctest (soak.kill_saves).
# The kill moments are drawn from a seed, printed first: KILL_SAVES_SEED=N
# draws the same moments again (what the writer has done by then still
# depends on the machine's speed).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
kills=${1:-500}
writer=${2:-$root/build/bin/store_writer}
chess=${3:-$root/build/bin/chess}
work=${4:-$(mktemp -d)}
data=$work/data
rm -rf "$data" && mkdir -p "$data"
cp "$root/tests/soak/kept_match.txt" "$data/match.txt"  # a match in play, at generation 0

seed=${KILL_SAVES_SEED:-$(($(date +%s%N) % 32768))}
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "kill_saves: KILL_SAVES_SEED must be a whole number" >&2; exit 2; }
echo "kill_saves: seed $seed"
RANDOM=$seed

fail() {
  echo "kill_saves: kill $i (seed $seed, after ${delay:-0}0 ms): $*" >&2
  exit 1
}

store=0 match=0 torn=0 renamed=0  # the generations the saves held after the last kill
started=$(date +%s%N)
for ((i = 1; i <= kills; i++)); do
  "$writer" write "$data" >"$work/written" 2>"$work/writer.err" &
  pid=$!
  delay=$((RANDOM % 60 + 5))  # drawn here: a command substitution would draw from a fresh seed
  sleep "0.0$(printf '%02d' "$delay")"
  kill -9 "$pid"
  code=0
  wait "$pid" 2>/dev/null || code=$?
  [ "$code" -eq 137 ] || fail "the writer ended by itself (exit $code): $(cat "$work/writer.err")"

  # The old content is the last generation reported complete, or what the
  # saves held when none was; the new one follows the store's.
  reported=$(tail -n 1 "$work/written")
  old_store=${reported:-$store} old_match=${reported:-$match} new=$((${reported:-$store} + 1))
  if [ -e "$data/preferences.txt.tmp" ] || [ -e "$data/match.txt.tmp" ]; then torn=$((torn + 1)); fi
  now=$("$writer" check "$data") || fail "$now"
  read -r store match <<<"$now"
  [ "$store" = "$old_store" ] || [ "$store" = "$new" ] ||
    fail "the store holds generation $store; the old one is $old_store, the new one $new"
  [ "$match" = "$old_match" ] || [ "$match" = "$new" ] ||
    fail "the kept match holds generation $match; the old one is $old_match, the new one $new"
  if [ "$store" = "$new" ] || [ "$match" = "$new" ]; then renamed=$((renamed + 1)); fi

  rm -f "$data/log.txt"
  "$chess" --headless --data-dir "$data" --script "$root/tests/soak/start.txt" >"$work/chess.out" 2>&1 ||
    fail "the game did not start cleanly: $(cat "$work/chess.out")"
  if grep -qE "preferences|kept match" "$data/log.txt"; then
    fail "the game reported: $(grep -E "preferences|kept match" "$data/log.txt")"
  fi
done
ms=$((($(date +%s%N) - started) / 1000000))
echo "kill_saves: $kills kills survived in $ms ms: saves at generation $store;" \
  "$torn kills left a half-written temporary file, $renamed found a save newer than the last reported"
