#!/usr/bin/env bash
# Starts the application; without a display, on a private Xvfb display of its own.
set -euo pipefail
program="$1"
shift || true
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the application on a private Xvfb display (1920x1080)."
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$program" "$@"
fi
exec "$program" "$@"
