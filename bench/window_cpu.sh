#!/usr/bin/env bash
# Processor time of the game in a real window on a display without a GPU (Xvfb, whose OpenGL is
# llvmpipe): the whole process, every thread, while it shows the title screen of a new player.
# Each run starts on a fresh folder, waits for the title, then counts the process's user and
# system time over a window of wall time, and its resident size at the end. Median and range of several runs, with the load.
# Target: at most 0.3 of a core. Needs Debian's xvfb.
#   bench/window_cpu.sh [game executable] [runs] [seconds measured]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
exe=${1:-$root/build/app/vuvidu}
runs=${2:-5}
span=${3:-10}
settle=8   # logo, embedded server, title
command -v Xvfb >/dev/null || { echo "window_cpu: needs Xvfb (apt-get install xvfb)" >&2; exit 1; }
[[ -x "$exe" ]] || { echo "window_cpu: no game executable at $exe" >&2; exit 1; }

work=$(mktemp -d)
xpid=
cleanup() {
  [[ -n "$xpid" ]] && kill "$xpid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# A free display number; at least 840 pixels high, or the window shrinks below 480x800.
for n in $(seq 90 140); do [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] || break; done
Xvfb ":$n" -screen 0 1024x900x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xpid=$!
for _ in $(seq 50); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
cores=()
for i in $(seq "$runs"); do
  DISPLAY=":$n" SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 "$exe" --data-dir "$work/data$i" >"$work/game$i.log" 2>&1 &
  gpid=$!
  sleep "$settle"
  if ! kill -0 "$gpid" 2>/dev/null; then
    echo "window_cpu: the game ended early:" >&2
    cat "$work/game$i.log" >&2
    exit 1
  fi
  a=$(ticks "$gpid")
  sleep "$span"
  b=$(ticks "$gpid")
  rss=$(awk '/^VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$gpid/status")
  kill "$gpid"
  wait "$gpid" 2>/dev/null || true
  cores+=("$(awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$span" 'BEGIN {printf "%.3f", (b - a) / hz / s}')")
  echo "run $i: ${cores[-1]} of a core, ${rss} MB resident"
done
grep -h "drawing in software" "$work/game1.log" || echo "(the window was drawn by SDL's own renderer)"
sorted=$(printf '%s\n' "${cores[@]}" | sort -g)
echo "title in a window on Xvfb: median $(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p") of a core," \
     "range $(echo "$sorted" | head -1) - $(echo "$sorted" | tail -1) over $runs runs (target <= 0.3)"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
