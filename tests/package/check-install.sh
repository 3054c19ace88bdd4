#!/usr/bin/env bash
# The installed tree of a build: desktop entry and AppStream metadata pass their validators, every
# file lands where the desktop and the program look for it, and the installed program provisions
# its databases from that tree under Xvfb. Ends with "N passed, N failed".
#
#   tests/package/check-install.sh [build-dir]      (default: build)
set -uo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
id=com.prophettolmar.org
source tests/package/checks.sh

work=$(mktemp -d)
xvfb=""
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

cmake --build "$build" --target desktop_files >/dev/null
check "desktop entry valid" desktop-file-validate "$build/packaging/$id.desktop"
# A plain [zh] beside [zh_CN]: desktops in other Chinese locales fall back to it.
chinese_entries() {
  local entry="$build/packaging/$id.desktop" key
  for key in 'GenericName[zh]=' 'GenericName[zh_CN]=' 'Comment[zh]=' 'Keywords[zh]='; do
    grep -qF "$key" "$entry" || { echo "missing: $key"; return 1; }
  done
}
check "desktop entry names Chinese as zh and zh_CN" chinese_entries
check "AppStream metadata valid" appstreamcli validate --no-net --pedantic \
  "$build/packaging/$id.metainfo.xml"

root="$work/root"
check "installs" env DESTDIR="$root" cmake --install "$build" --prefix /usr
usr="$root/usr"

installed_files() {
  local missing=0 f
  for f in bin/zevozad-tolmar share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
    share/icons/hicolor/scalable/apps/$id.svg share/man/man1/zevozad-tolmar.1.gz \
    share/doc/zevozad-tolmar/copyright share/doc/zevozad-tolmar/changelog.gz \
    share/zevozad-tolmar/resources/common/common.db \
    share/zevozad-tolmar/resources/{fr/vigil9q4x_fr,en/vigil9q4x_en,es/vigil9q4x_es,pt/vigil9q4x_pt}.db; do
    [[ -s $usr/$f ]] || { echo "missing: $f"; missing=1; }
  done
  return $missing
}
check "every file installed" installed_files

# Each PNG is the size its folder names (the PNG header holds width and height).
icon_sizes() {
  local bad=0 s
  for s in 16 32 48 64 128 256; do
    local png="$usr/share/icons/hicolor/${s}x${s}/apps/$id.png"
    local size
    size=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null | awk '{print $3*256+$4 "x" $7*256+$8}')
    [[ $size == "${s}x${s}" ]] || { echo "$png: ${size:-missing}"; bad=1; }
  done
  return $bad
}
check "icons at 16 to 256 px" icon_sizes

# The entry starts the installed program and names the window's class.
entry_matches_window() {
  local entry="$usr/share/applications/$id.desktop"
  grep -qx "Exec=zevozad-tolmar" "$entry" && grep -qx "Icon=$id" "$entry" &&
    grep -qx "StartupWMClass=$id" "$entry" && [[ -x $usr/bin/zevozad-tolmar ]]
}
check "entry names the program, icon and window class" entry_matches_window

# The installed program, started from its installed path with an empty home, copies the
# databases of its own tree and shows a window of the entry's class.
starts_from_installed_tree() {
  local home="$work/home" display log="$work/run.log"
  mkdir -p "$home"
  exec 3< <(Xvfb -displayfd 1 -screen 0 1024x700x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&3
  read -r display <&3
  env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY=":$display" NO_AT_BRIDGE=1 \
    XDG_RUNTIME_DIR="$work" "$usr/bin/zevozad-tolmar" >"$log" 2>&1 &
  local app=$! i window=no
  for i in $(seq 1 150); do
    # xwininfo shows a window's class as ("name" "class").
    if DISPLAY=":$display" xwininfo -root -tree 2>/dev/null | grep -qF "(\"$id\" \"$id\")"; then
      window=yes
      grep -q "Databases migrated successfully" "$log" && break
    fi
    sleep 0.2
  done
  kill "$app" 2>/dev/null
  wait "$app" 2>/dev/null
  # `check` runs this in a subshell, where the EXIT trap never learns the server's pid.
  kill "$xvfb" 2>/dev/null
  cat "$log"
  echo "window of class $id: $window"
  local data="$home/.local/share/$id"
  [[ $window == yes ]] && grep -q "✅ Databases migrated successfully!" "$log" &&
    cmp -s "$data/fr/vigil9q4x_fr.db" "$usr/share/zevozad-tolmar/resources/fr/vigil9q4x_fr.db" &&
    cmp -s "$data/common/common.db" "$usr/share/zevozad-tolmar/resources/common/common.db"
}
check "installed program provisions from its tree and shows its window" starts_from_installed_tree

summary
