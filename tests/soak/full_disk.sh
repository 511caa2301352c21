#!/usr/bin/env bash
# The game on a disk that fills up, then on one that is read-only, as a
# phone's storage can be: the player is told once in the words of the
# fault and plays on; what is played meanwhile (the match in play and a
# setting) is written once the disk takes writes again, as the next start
# shows. The disk is a small tmpfs, so the script needs root to mount it;
# otherwise it says so and exits 77 (ctest counts that as skipped).
#
#   tests/soak/full_disk.sh [CHESS [WORK_DIR]]
#
# Defaults: build/bin/chess, a new temporary folder. Screenshots of the
# notice go to WORK_DIR. ctest runs it as soak.full_disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
chess=$(realpath "${1:-$root/build/bin/chess}")
work=$(realpath "${2:-$(mktemp -d)}")
disk=$work/disk
mkdir -p "$disk"

if [ "$(id -u)" -ne 0 ] || ! mount -t tmpfs -o size=256k tmpfs "$disk" 2>/dev/null; then
  echo "full_disk: skipped: a small disk of its own needs a tmpfs mounted as root"
  exit 77
fi
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  umount -l "$disk" 2>/dev/null || true
}
trap cleanup EXIT

fail() {
  echo "full_disk: $*" >&2
  [ -f "$disk/log.txt" ] && tail -n 20 "$disk/log.txt" >&2
  exit 1
}

# One run of the game on the disk, steps sent one by one (--script -).
start_game() {
  coproc GAME { cd "$work" && exec "$chess" --headless --data-dir "$disk" --script - 2>>"$work/stderr.txt"; }
  game_pid=$GAME_PID
}
step() { printf '%s\n' "$1" >&"${GAME[1]}"; }
# The rules' board as the game holds it, once every step sent has been played.
board() {
  step "dump-text BoardText"
  local line
  read -r -t 30 -u "${GAME[0]}" line || fail "the game stopped answering (see $work/stderr.txt)"
  echo "$line"
}
end_game() {
  step quit
  wait "$game_pid" || fail "the game failed (see $work/stderr.txt)"
  game_pid=""
}
# The last placement of the kept match must be the board's.
kept_board_is() {
  local placement=${1#*\"text\": \"}
  placement=${placement%% *}
  [ "$(sed -n 's/^position //p' "$disk/match.txt" | tail -n 1)" = "$placement" ] ||
    fail "match.txt does not hold the board $1"
}
prefs_hold() { grep -qP "^i\t$1\t$2\$" "$disk/preferences.txt" || fail "preferences.txt lacks $1 = $2"; }
moves() { for square in "$@"; do step "press $square"; done; }

# --- a disk that fills up during a match ---
start_game
step "frames 1"
step "press ButtonNotPersonalised"
step "wait-until 3 GameName shown"
step "press TwoPlayers"
moves e2 e4
board >/dev/null
dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null || true  # every free byte taken
moves e7 e5
step "wait-until 2 ProgressNotice shown"
step "expect-text ProgressNoticeText Progress can't be saved: storage is full"
step "screenshot full_disk_notice.png"
step "press PauseBtn"
step "press PauseSettings"
step "press SoundOff"
step "press SettingClose"
step "press PauseResume"  # the panel closes back onto the pause popup
moves g1 f3 b8 c6
played=$(board)
rm "$disk/filler"
step "wait 70"  # past the longest pause between two tries
board >/dev/null
end_game
kept_board_is "$played"
prefs_hold BgMusic 1
grep -q "No space left on device" "$disk/log.txt" || fail "the log does not name the full disk"

start_game
step "frames 1"
step "wait-until 3 Continue shown"
step "press Continue"
[ "$(board)" = "$played" ] || fail "the continued match is not the one played on the full disk"
end_game

# --- a disk that is read-only from the start ---
umount "$disk"
mount -t tmpfs -o size=256k tmpfs "$disk"
mount -o remount,ro "$disk"
start_game
step "frames 1"
step "press ButtonNotPersonalised"
step "wait-until 3 ProgressNotice shown"
step "expect-text ProgressNoticeText Progress can't be saved: storage is read-only"
step "screenshot read_only_notice.png"
step "press TwoPlayers"
moves e2 e4 e7 e5
played=$(board)
mount -o remount,rw "$disk"
step "wait 70"
board >/dev/null
end_game
kept_board_is "$played"
prefs_hold firstTime 1

start_game
step "frames 1"
step "expect-hidden ConsentPanel"
step "wait-until 3 Continue shown"
step "press Continue"
[ "$(board)" = "$played" ] || fail "the continued match is not the one played on the read-only disk"
end_game
echo "full_disk: told of a full and of a read-only disk, and everything played meanwhile was kept"
