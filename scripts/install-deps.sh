#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12: missing apt packages, then the front
# end's npm packages from the lock file. Quick when everything is in place.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  g++ cmake make pkg-config git ca-certificates python3
  libgtest-dev libgmock-dev clang-format
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev webkit2gtk-driver
  libsqlite3-dev sqlite3 libcurl4-openssl-dev libbrotli-dev libsodium-dev libicu-dev nlohmann-json3-dev
  xvfb xauth minisign curl iproute2 util-linux
  dbus-daemon dbus-bin libglib2.0-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good sox libsox-fmt-mp3
  fonts-noto-core fonts-noto-cjk fonts-liberation2 poppler-utils
  librsvg2-bin desktop-file-utils appstream lintian mmdebstrap
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if ! command -v node >/dev/null || [ "$(node -p 'process.versions.node.split(".")[0]')" -lt 20 ]; then
  echo "Node.js 20 or newer is needed (node --version)." >&2
  exit 1
fi

# npm ci only when the lock file changed since the last install.
stamp=frontend/node_modules/.installed-lock
if [ ! -f "$stamp" ] || ! cmp -s frontend/package-lock.json "$stamp"; then
  (cd frontend && npm ci --no-audit --no-fund)
  cp frontend/package-lock.json "$stamp"
fi

# The end-to-end tests and the benchmarks written in TypeScript use the front end's packages.
ln -sfn ../../frontend/node_modules tests/e2e/node_modules
ln -sfn ../../frontend/node_modules bench/bridge/node_modules
ln -sfn ../../frontend/node_modules bench/player/node_modules
ln -sfn ../../frontend/node_modules bench/pdf/node_modules
ln -sfn ../../frontend/node_modules bench/memory/node_modules
