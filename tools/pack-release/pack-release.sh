#!/usr/bin/env bash
# Packs a built program as an update: copies it under its release name, signs it with minisign
# (the trusted comment carries product, version and platform) and writes the manifest that the
# update endpoints serve. Only a release build (make release) is packed. See docs/updates.md.
set -euo pipefail

usage() {
  cat <<'USAGE'
usage: pack-release.sh --program FILE --version X.Y.Z --secret-key KEY.sec --base-url URL --out DIR
                       [--arch ARCH] [--notes TEXT | --notes-file FILE] [--date RFC3339]
                       [--public-key KEY.pub]

  --program     the built executable of a release build (e.g. build-release/zevozad-tolmar)
  --version     the version it reports; must be a semantic version (1.2.0, 1.2.0-rc.1)
  --secret-key  minisign secret key; minisign asks for its password unless it has none
  --base-url    where DIR's files will be published; the manifest's url is URL/<package name>
  --out         folder for the package, its .minisig and the manifest (created if needed)
  --arch        processor name as uname -m reports it on the target (default: this machine's)
  --notes       release notes shown to the user (or --notes-file)
  --date        release date (default: now, UTC)
  --public-key  when given, the signature is checked with it before the manifest is written
USAGE
  exit 2
}

die() {
  echo "pack-release: $*" >&2
  exit 1
}

# JSON string body: backslash, quote and the control characters a text may hold.
json_escape() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//$'\n'/\\n}
  s=${s//$'\r'/\\r}
  s=${s//$'\t'/\\t}
  if [[ $s =~ [[:cntrl:]] ]]; then die "control characters are not allowed in: $1"; fi
  printf '%s' "$s"
}

program="" version="" secret_key="" base_url="" out="" arch="$(uname -m)" notes="" date=""
public_key=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --program) program=$2; shift 2 ;;
    --version) version=$2; shift 2 ;;
    --secret-key) secret_key=$2; shift 2 ;;
    --base-url) base_url=${2%/}; shift 2 ;;
    --out) out=$2; shift 2 ;;
    --arch) arch=$2; shift 2 ;;
    --notes) notes=$2; shift 2 ;;
    --notes-file) notes=$(cat -- "$2"); shift 2 ;;
    --date) date=$2; shift 2 ;;
    --public-key) public_key=$2; shift 2 ;;
    -h|--help) usage ;;
    *) echo "pack-release: unknown option $1" >&2; usage ;;
  esac
done
[[ -n $program && -n $version && -n $secret_key && -n $base_url && -n $out ]] || usage
[[ -f $program ]] || die "no program at $program"
# A developer build takes the update key and the service addresses from its environment: it must
# never reach users. The program names its kind in a marker (host/config/config.cpp), read here
# without running it (the target may be another processor).
kinds=$(LC_ALL=C grep -a -o 'zevozad-tolmar build kind: [a-z]*' -- "$program" | sort -u || true)
case $kinds in
  "zevozad-tolmar build kind: release") ;;
  "") die "$program is not a zevozad-tolmar program (it names no build kind)" ;;
  *developer*) die "$program is a developer build; pack a release build (make release)" ;;
  *) die "$program names an unknown build kind: ${kinds//$'\n'/, }" ;;
esac
if LC_ALL=C grep -a -q -e TOLMAR_UPDATE_PUBKEY -e TOLMAR_BENCH_PROBE -- "$program"; then
  die "$program still reads run-time overrides from its environment; pack a release build"
fi
semver='^(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)\.(0|[1-9][0-9]*)(-[0-9A-Za-z-]+(\.[0-9A-Za-z-]+)*)?$'
[[ $version =~ $semver ]] || die "\"$version\" is not a semantic version"
[[ $arch =~ ^[A-Za-z0-9_]+$ ]] || die "\"$arch\" is not a processor name"
# The updater fetches packages over https only; plain http reaches a developer build on this machine.
[[ $base_url =~ ^https:// || $base_url =~ ^http://(127\.[0-9.]+|localhost|\[::1\])(:[0-9]+)?(/|$) ]] ||
  die "--base-url must be an https address (or http on this machine, for tests)"
command -v minisign >/dev/null || die "minisign is not installed (apt-get install minisign)"
[[ -n $date ]] || date=$(date -u +%Y-%m-%dT%H:%M:%SZ)

platform="linux-$arch"
name="zevozad-tolmar-$version-$platform"
mkdir -p -- "$out"
install -m 0755 -- "$program" "$out/$name"

# The updater requires exactly these three words: the version signed here must equal the
# manifest's, so an old signed package cannot be served as a newer one.
comment="zevozad-tolmar $version $platform"
minisign -S -s "$secret_key" -m "$out/$name" -x "$out/$name.minisig" -t "$comment" >/dev/null
if [[ -n $public_key ]]; then
  minisign -V -p "$public_key" -m "$out/$name" -x "$out/$name.minisig" >/dev/null ||
    die "the signature does not verify with $public_key"
fi

# Escaped first: a failing escape then stops the script (set -e) instead of writing a manifest.
version_json=$(json_escape "$version")
date_json=$(json_escape "$date")
notes_json=$(json_escape "$notes")
url_json=$(json_escape "$base_url/$name")
signature_json=$(json_escape "$(cat -- "$out/$name.minisig")")
size=$(stat -c %s -- "$out/$name")
manifest="$out/$name.json"
{
  printf '{\n'
  printf '  "version": "%s",\n' "$version_json"
  printf '  "date": "%s",\n' "$date_json"
  printf '  "notes": "%s",\n' "$notes_json"
  printf '  "url": "%s",\n' "$url_json"
  printf '  "size": %s,\n' "$size"
  printf '  "signature": "%s"\n' "$signature_json"
  printf '}\n'
} >"$manifest"

echo "package:   $out/$name"
echo "signature: $out/$name.minisig"
echo "manifest:  $manifest"
