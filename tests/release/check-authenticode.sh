#!/usr/bin/env bash
# Checks the Authenticode signing of scripts/release/authenticode.sh on the
# Windows program $1, with test keys in both forms (PKCS#12, and a PKCS#11
# token on SoftHSM): the signed file passes osslsigncode verify against the
# test root; its detached signature, attached to the unsigned file, gives
# the signed file byte for byte; attached to another build it is refused;
# and neither the password nor the PIN stands on osslsigncode's command
# line.
#
#   bash tests/release/check-authenticode.sh build-windows/program/bin/zonivo-client.exe
set -euo pipefail
program=$(cd "$(dirname "$1")" && pwd)/${1##*/}
cd "$(dirname "$0")/../.."
source scripts/packages.sh
ensure_packages "${SIGNING_PACKAGES[@]}" softhsm2
source scripts/release/authenticode.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# osslsigncode as the signing sees it, its arguments written down.
mkdir "$work/bin"
cat >"$work/bin/osslsigncode" <<SHIM
#!/bin/sh
printf '%s\n' "\$*" >>"$work/command-lines"
exec $(command -v osslsigncode) "\$@"
SHIM
chmod +x "$work/bin/osslsigncode"
PATH=$work/bin:$PATH

for form in p12 pkcs11; do
  echo "== $form"
  keys=$work/$form
  bash tests/release/make-test-keys.sh "$keys" "$form"
  export SOFTHSM2_CONF=$keys/softhsm2.conf
  mkdir -p "$keys/built" "$keys/rebuilt"
  cp "$program" "$keys/built/zonivo-client.exe"
  cp "$program" "$keys/rebuilt/zonivo-client.exe"
  : >"$work/command-lines"
  AUTHENTICODE_MODE=sign AUTHENTICODE_KEYS=$keys AUTHENTICODE_SIGNATURES=$keys/signatures \
    seal_pe "$keys/built/zonivo-client.exe"
  osslsigncode verify -CAfile "$keys/root.crt" -in "$keys/built/zonivo-client.exe" >/dev/null ||
    fail "$form: osslsigncode refuses the signed program"
  for secret in "$keys"/code-signing.pass "$keys"/code-signing.pin; do
    [ -f "$secret" ] || continue
    ! grep -qF "$(cat "$secret")" "$work/command-lines" || fail "$form: the secret stands on a command line"
  done
  AUTHENTICODE_MODE=attach AUTHENTICODE_SIGNATURES=$keys/signatures seal_pe "$keys/rebuilt/zonivo-client.exe"
  cmp "$keys/built/zonivo-client.exe" "$keys/rebuilt/zonivo-client.exe" ||
    fail "$form: the signature attached to the rebuilt program gives other bytes"
  # Another build: the same program with one byte of its code changed.
  cp "$program" "$keys/other.exe"
  printf 'Z' | dd of="$keys/other.exe" bs=1 seek=8192 conv=notrunc status=none
  if (AUTHENTICODE_MODE=attach AUTHENTICODE_SIGNATURES=$keys/signatures \
    authenticode_attach "$keys/signatures/zonivo-client.exe.p7s" "$keys/other.exe" "$keys/other-sealed.exe"); then
    fail "$form: a signature is attached to another build"
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "Authenticode: both forms sign, the signatures attach to the rebuilt program alone, no secret on a command line."
