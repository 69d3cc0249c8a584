#!/usr/bin/env bash
# The Windows script's helpers, on stand-ins of what they run: a build's
# progress, the library cache shared by two clones building at once, the naming of a build after
# the source version fetched, apt's downloads left to its sandbox user, and
# the Wine checks' refusal of a mode they do not know. Run from the top of
# the repository.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# An unknown mode is refused before Wine is started.
mkdir "$scratch/bin"
printf '#!/bin/sh\ntouch %s/wine-started\n' "$scratch" >"$scratch/bin/wineboot"
chmod +x "$scratch/bin/wineboot"
status=0
PATH=$scratch/bin:$PATH bash scripts/windows/check-under-wine.sh test build 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown mode ended with $status, not 2"
[ ! -e "$scratch/wine-started" ] || fail "Wine was started for an unknown mode"
echo "an unknown mode is refused"

# A build's progress shows each tenth as the step arrives, and a failed
# step's output; warnings are left out.
source scripts/windows/libraries.sh
{
  echo "[1/10] Building one"
  echo "warning: left out"
  sleep 2
  echo "[2/10] Building two"
  echo "FAILED: two"
  echo "the compiler's error"
} | show_progress Lib >"$scratch/progress" &
sleep 1
[ "$(cat "$scratch/progress")" = "  Lib: 10% (1 of 10 steps)" ] ||
  fail "the first tenth was not shown when it arrived: $(cat "$scratch/progress")"
wait $!
[ "$(tail -n +2 "$scratch/progress")" = $'  Lib: 20% (2 of 10 steps)\nFAILED: two\nthe compiler\'s error' ] ||
  fail "unexpected progress: $(cat "$scratch/progress")"
echo "a build's progress shows each tenth as it arrives, and a failed step"

# Two builds of one library at once, with one cache: the source fetched is a
# newer Debian revision than the version asked for, as after a fallback.
export ZONIVO_WINDOWS_CACHE=$scratch/cache
mkdir -p "$ZONIVO_WINDOWS_CACHE/fake-0.9-1-000000000000"
touch "$ZONIVO_WINDOWS_CACHE/fake-0.9-1-000000000000/.built"
build() {
  source scripts/windows/libraries.sh
  fetch_source() {
    mkdir -p "$3/debian"
    printf 'fake (1.0-2) unstable; urgency=medium\n\n  * A revision.\n\n -- A Builder <builder@example.org>  Mon, 01 Jan 2024 00:00:00 +0000\n' \
      >"$3/debian/changelog"
    sleep 1
  }
  recipe_fake() {
    mkdir -p "$3"
    echo built >>"$scratch/builds"
  }
  local prefix
  windows_library prefix fake 1.0-1 recipe_fake
  echo "$prefix" >"$scratch/prefix-$1"
}
build first &
build second &
wait %1 && wait %2 || fail "a build failed"
[ "$(wc -l <"$scratch/builds")" -eq 1 ] || fail "built $(wc -l <"$scratch/builds") times, not once"
for clone in first second; do
  prefix=$(cat "$scratch/prefix-$clone")
  case $(basename "$prefix") in fake-1.0-2-*) ;; *) fail "$clone got $prefix, not a build of 1.0-2" ;; esac
  [ -f "$prefix/.built" ] || fail "$clone got $prefix, which is not built"
done
[ -f "$ZONIVO_WINDOWS_CACHE/fake-0.9-1-000000000000/.built" ] || fail "another version's build was removed"
echo "one build for two clones at once, named after the version fetched; other builds kept"

# apt downloads as its sandbox user where the system has one.
if getent passwd _apt >/dev/null; then
  source scripts/windows/sources.sh
  ! source_apt_options "$scratch/apt" | grep -q 'APT::Sandbox::User=root' ||
    fail "apt is told to download as root although _apt exists"
  echo "apt downloads as _apt"
fi
