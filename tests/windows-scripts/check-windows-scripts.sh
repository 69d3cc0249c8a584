#!/usr/bin/env bash
# The Windows script's helpers, on stand-ins of what they run: a build's
# progress, the library cache shared by two clones building at once, the
# naming of a build after the source version fetched and the toolchain, the
# bound on the wait for the cache's lock, apt's downloads left to its
# sandbox user, and the Wine checks' refusal of a mode they do not know and
# their bound on a Wine call that hangs. Nothing depends on a pause for its
# order. Run from the top of the repository.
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

# A Wine call that hangs is stopped at its bound, with a message.
mkdir "$scratch/hung"
printf '#!/bin/sh\nexec sleep 60\n' >"$scratch/hung/wineboot"
printf '#!/bin/sh\nexit 0\n' >"$scratch/hung/wineserver"
chmod +x "$scratch/hung/wineboot" "$scratch/hung/wineserver"
status=0
started=$SECONDS
ZONIVO_WINE_CALL_LIMIT=1 PATH=$scratch/hung:$PATH bash scripts/windows/check-under-wine.sh tests build \
  2>"$scratch/hung/said" || status=$?
[ "$status" -ne 0 ] && [ $((SECONDS - started)) -lt 30 ] && grep -q "did not end within 1 s" "$scratch/hung/said" ||
  fail "a hung Wine call was not stopped at its bound ($status after $((SECONDS - started)) s)"
echo "a hung Wine call is stopped at its bound"

# A build's progress shows each tenth as the step arrives, and a failed
# step's output; warnings are left out. The build's next step waits until
# the first tenth has been read, so a progress held back to the end never
# shows in time.
source scripts/windows/libraries.sh
mkfifo "$scratch/shown" "$scratch/next-step"
{
  echo "[1/10] Building one"
  echo "warning: left out"
  read -r _ <"$scratch/next-step"
  echo "[2/10] Building two"
  echo "FAILED: two"
  echo "the compiler's error"
} | show_progress Lib >"$scratch/shown" &
exec {shown}<"$scratch/shown"
IFS= read -r -t 10 first <&"$shown" || first="(nothing in 10 s)"
[ "$first" = "  Lib: 10% (1 of 10 steps)" ] || fail "the first tenth was not shown when it arrived: $first"
echo next >"$scratch/next-step"
[ "$(cat <&"$shown")" = $'  Lib: 20% (2 of 10 steps)\nFAILED: two\nthe compiler\'s error' ] ||
  fail "unexpected progress after the first tenth"
wait $!
exec {shown}<&-
echo "a build's progress shows each tenth as it arrives, and a failed step"

# Two builds of one library at once, with one cache: the source fetched is a
# newer Debian revision than the version asked for, as after a fallback. The
# build that takes the cache's lock first fetches the source only once the
# other waits for the lock (/proc/locks shows it blocked on the lock file).
export ZONIVO_WINDOWS_CACHE=$scratch/cache
mkdir -p "$ZONIVO_WINDOWS_CACHE/fake-0.9-1-000000000000"
touch "$ZONIVO_WINDOWS_CACHE/fake-0.9-1-000000000000/.built" "$ZONIVO_WINDOWS_CACHE/.lock"
mkfifo "$scratch/fetching" "$scratch/fetch"
build() {
  source scripts/windows/libraries.sh
  toolchain_name() { echo gcc1-binutils2-mingw3; }
  fetch_source() {
    echo "$1" >"$scratch/fetching"
    read -r _ <"$scratch/fetch"
    mkdir -p "$3/debian"
    printf 'fake (1.0-2) unstable; urgency=medium\n\n  * A revision.\n\n -- A Builder <builder@example.org>  Mon, 01 Jan 2024 00:00:00 +0000\n' \
      >"$3/debian/changelog"
  }
  recipe_fake() {
    mkdir -p "$3"
    echo built >>"$scratch/builds"
  }
  local prefix
  windows_library prefix fake 1.0-1 recipe_fake
  echo "$prefix" >"$scratch/prefix-$1"
}
# Whether a process waits for the lock on the cache's lock file.
waits_for_lock() {
  grep -q -- "-> FLOCK .*:$(stat -c %i "$ZONIVO_WINDOWS_CACHE/.lock") " /proc/locks
}
build first &
first=$!
build second &
second=$!
read -r -t 30 _ <"$scratch/fetching" || fail "no build fetched the source"
for _ in $(seq 300); do waits_for_lock && break || sleep 0.1; done
waits_for_lock || fail "the other build does not wait for the lock"
echo fetch >"$scratch/fetch"
wait "$first" && wait "$second" || fail "a build failed"
[ "$(wc -l <"$scratch/builds")" -eq 1 ] || fail "built $(wc -l <"$scratch/builds") times, not once"
for clone in first second; do
  prefix=$(cat "$scratch/prefix-$clone")
  case $(basename "$prefix") in fake-1.0-2-gcc1-binutils2-mingw3-*) ;; *) fail "$clone got $prefix, not a build of 1.0-2 by that toolchain" ;; esac
  [ -f "$prefix/.built" ] || fail "$clone got $prefix, which is not built"
done
[ -f "$ZONIVO_WINDOWS_CACHE/fake-0.9-1-000000000000/.built" ] || fail "another version's build was removed"
echo "one build for two clones at once, named after the version fetched and the toolchain; other builds kept"

# A build that waits longer than its bound for the lock gives up and says why.
exec {held}>"$ZONIVO_WINDOWS_CACHE/.lock"
flock "$held"
status=0
(
  export ZONIVO_WINDOWS_CACHE_LOCK_WAIT=1
  source scripts/windows/libraries.sh
  toolchain_name() { echo gcc1-binutils2-mingw3; }
  recipe_other() { :; }
  windows_library prefix other 1.0-1 recipe_other
) 2>"$scratch/lock-message" </dev/null {held}>&- || status=$?
exec {held}>&-
[ "$status" -ne 0 ] && grep -q "Gave up after 1 s waiting" "$scratch/lock-message" ||
  fail "a build held up by the lock did not give up with a message ($status)"
echo "the wait for the cache's lock is bounded"

# apt downloads as its sandbox user where the system has one.
if getent passwd _apt >/dev/null; then
  source scripts/windows/sources.sh
  ! source_apt_options "$scratch/apt" | grep -q 'APT::Sandbox::User=root' ||
    fail "apt is told to download as root although _apt exists"
  echo "apt downloads as _apt"
fi
