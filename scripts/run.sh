#!/usr/bin/env bash
# Sets up, builds and starts the player from the built program folder (build/dist/).
#   scripts/run.sh              plays the bundled demo film
#   scripts/run.sh FILM.swf     plays FILM.swf
#   scripts/run.sh /menu        opens the interactive menu
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/setup.sh

echo "== configure and build the program folder (build/dist/)"
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target plyvanto config needplayer

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  cat >&2 <<'MESSAGE'
run.sh: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so the
player's window has nowhere to appear. To run it on a virtual screen:

    xvfb-run -a -s "-screen 0 1280x800x24" scripts/run.sh

(xvfb-run comes with the xvfb package, which scripts/setup.sh installs.)
MESSAGE
  exit 1
fi

if (($# == 0)); then
  set -- "$root/build/dist/demo.swf"
fi
echo "== starting build/dist/plyvanto $*"
exec "$root/build/dist/plyvanto" "$@"
