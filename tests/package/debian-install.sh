#!/usr/bin/env bash
# The Debian package on a clean Debian 12: lintian finds no error, no build path is inside, and in
# a fresh tree made by mmdebstrap `apt install ./zevozad-tolmar_*.deb` pulls in what it needs;
# the program then starts from /usr/bin under Xvfb, provisions its databases from
# /usr/share/zevozad-tolmar and shows the landing page. Ends with "N passed, N failed".
# Slow (a few minutes, a download of the dependencies): not part of `make test`.
#
#   tests/package/debian-install.sh [package.deb]   (default: build-release/package/*.deb; make deb)
set -uo pipefail
cd "$(dirname "$0")/../.."
repo=$(pwd)
deb=${1:-$(ls build-release/package/zevozad-tolmar_*.deb 2>/dev/null | tail -1)}
if [[ -z $deb || ! -f $deb ]]; then
  echo "no package: run make deb first"
  exit 1
fi
deb=$(realpath "$deb")
source tests/package/checks.sh

work=$(mktemp -d)
cleanup() {
  for m in dev/pts dev proc sys ""; do umount -l "$work/tree/$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

check "lintian reports no error" lintian --fail-on error --tag-display-limit 0 "$deb"

no_build_paths() {
  dpkg-deb -x "$deb" "$work/unpacked" || return 1
  ! grep -rlaF -e "$repo" -e "/work/" "$work/unpacked"
}
check "no build path inside" no_build_paths

check "shows its dependencies" dpkg-deb -f "$deb" Depends Recommends

# Without a colour emoji font, emoji in content and notifications draw as empty boxes.
recommends_emoji_font() { dpkg-deb -f "$deb" Recommends | grep -qw fonts-noto-color-emoji; }
check "recommends the emoji font" recommends_emoji_font

if [[ $(id -u) -ne 0 ]] || ! command -v mmdebstrap >/dev/null; then
  echo "skipped: the clean Debian 12 tree needs root and mmdebstrap (scripts/install-deps.sh)"
  summary
  exit
fi

tree="$work/tree"
check "a clean Debian 12 tree" mmdebstrap --variant=apt --mode=root bookworm "$tree" \
  "deb http://deb.debian.org/debian bookworm main" \
  "deb http://deb.debian.org/debian-security bookworm-security main"

in_tree() { chroot "$tree" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# The web view's sandbox (bubblewrap) needs the tree's root to be a mount point.
mount --bind "$tree" "$tree" && mount --bind /dev "$tree/dev" && mount --bind /dev/pts "$tree/dev/pts" &&
  mount -t proc proc "$tree/proc" && mount -t sysfs sys "$tree/sys"
cp "$deb" "$tree/tmp/"
# mmdebstrap leaves no package lists behind; the tree resolves names as this machine does.
cp /etc/resolv.conf "$tree/etc/resolv.conf"
apt_install() {
  in_tree apt-get update -q &&
    in_tree sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    ./$(basename "$deb") xvfb webkit2gtk-driver" &&
    in_tree dpkg-query -W zevozad-tolmar fonts-noto-core gstreamer1.0-plugins-good
}
check "apt install ./$(basename "$deb") pulls in its dependencies" apt_install

# Runs in a subshell (check), so it stops its own display and driver; started without the
# subshell's output, so check does not wait for them.
starts_and_shows_landing() {
  local port=47$((RANDOM % 900 + 100)) display="" xvfb driver status=0
  in_tree mkdir -p /root/xdg
  chroot "$tree" env -i PATH=/usr/bin:/bin Xvfb -displayfd 1 -screen 0 1280x800x24 \
    -nolisten tcp >"$work/display" 2>/dev/null </dev/null &
  xvfb=$! # chroot and env exec: the server's own id
  for _ in $(seq 1 100); do
    display=$(cat "$work/display")
    [[ -n $display ]] && break
    sleep 0.1
  done
  chroot "$tree" env -i PATH=/usr/bin:/bin HOME=/root DISPLAY=":$display" \
    XDG_RUNTIME_DIR=/root/xdg LANG=C.UTF-8 NO_AT_BRIDGE=1 \
    WebKitWebDriver --port="$port" >"$work/driver.log" 2>&1 </dev/null &
  driver=$!
  for _ in $(seq 1 50); do (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.2; done
  python3 tests/package/landing-over-webdriver.py "$port" /usr/bin/zevozad-tolmar || status=1
  kill "$driver" "$xvfb" 2>/dev/null
  wait "$driver" "$xvfb" 2>/dev/null
  grep -E "App run for the first time|Databases migrated|Failed|not found" "$work/driver.log"
  [[ $status -eq 0 ]] || { tail -n 20 "$work/driver.log"; return 1; }
  cmp -s "$tree/root/.local/share/com.prophettolmar.org/fr/vigil9q4x_fr.db" \
    "$tree/usr/share/zevozad-tolmar/resources/fr/vigil9q4x_fr.db"
}
check "starts from /usr/bin, provisions from /usr/share and shows the landing page" \
  starts_and_shows_landing

summary
