#!/usr/bin/env bash
# Makes a signing folder for tests of the release, as scripts/release.sh
# --sign-with reads it: a release key without passphrase (release-key.asc),
# and a code-signing key, issued by a test root (root.crt) for code
# signing, in the form named by $2: "p12" (code-signing.p12, its password
# in code-signing.pass) or "pkcs11" (the key on a SoftHSM token in the
# folder, described by code-signing.pkcs11, its PIN in code-signing.pin;
# SoftHSM finds the token through SOFTHSM2_CONF=$1/softhsm2.conf). With a
# third argument, the keys' names say it ("Other"), for a key that the
# release must not accept.
#
#   bash tests/release/make-test-keys.sh DIR p12|pkcs11 [Other]
set -euo pipefail
keys=$1 form=$2 who=${3:-Zonivo}
source "$(dirname "$0")/../../scripts/packages.sh"
ensure_packages gnupg openssl
[ "$form" != pkcs11 ] || ensure_packages softhsm2
mkdir -p "$keys"
keys=$(cd "$keys" && pwd)
work=$(mktemp -d)
trap 'gpgconf --homedir "$work/gnupg" --kill gpg-agent 2>/dev/null; rm -rf "$work"' EXIT

mkdir -m 700 "$work/gnupg"
gpg() { command gpg --homedir "$work/gnupg" --batch --quiet "$@"; }
gpg --passphrase '' --quick-gen-key "$who Release Test <release-test@zonivo.invalid>" ed25519 sign never 2>/dev/null
gpg --armor --export-secret-keys >"$keys/release-key.asc"

openssl req -x509 -newkey rsa:3072 -nodes -keyout "$work/root.key" -out "$keys/root.crt" -days 3650 \
  -subj "/CN=$who Test Root" -addext basicConstraints=critical,CA:TRUE \
  -addext keyUsage=critical,keyCertSign,cRLSign 2>/dev/null
openssl req -newkey rsa:3072 -nodes -keyout "$work/code-signing.key" -out "$work/code-signing.csr" \
  -subj "/CN=$who Test Code Signing/O=$who" 2>/dev/null
printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n' \
  >"$work/extensions"
# The certificate's file carries the chain up to its root, which a rebuild
# needs to attach the signatures.
openssl x509 -req -in "$work/code-signing.csr" -CA "$keys/root.crt" -CAkey "$work/root.key" \
  -CAserial "$work/root.srl" -CAcreateserial -days 3650 -extfile "$work/extensions" -out "$work/code-signing.crt" 2>/dev/null
cat "$work/code-signing.crt" "$keys/root.crt" >"$keys/code-signing.crt"

secret=$(openssl rand -hex 12)
case $form in
  p12)
    echo "$secret" >"$keys/code-signing.pass"
    openssl pkcs12 -export -inkey "$work/code-signing.key" -in "$keys/code-signing.crt" \
      -passout "file:$keys/code-signing.pass" -out "$keys/code-signing.p12"
    ;;
  pkcs11)
    mkdir -p "$keys/tokens"
    echo "directories.tokendir = $keys/tokens" >"$keys/softhsm2.conf"
    export SOFTHSM2_CONF=$keys/softhsm2.conf
    echo "$secret" >"$keys/code-signing.pin"
    # softhsm2-util takes the test token's PINs on its command line only.
    softhsm2-util --init-token --free --label zonivo-release --pin "$secret" --so-pin "$secret" >/dev/null
    openssl pkcs8 -topk8 -nocrypt -in "$work/code-signing.key" -out "$work/code-signing.p8"
    softhsm2-util --import "$work/code-signing.p8" --token zonivo-release --label code-signing --id 01 \
      --pin "$secret" >/dev/null
    cat >"$keys/code-signing.pkcs11" <<TOKEN
module = $(dpkg -L libsofthsm2 | grep '/libsofthsm2\.so$' | head -n 1)
key = pkcs11:token=zonivo-release;object=code-signing;type=private
certificate = code-signing.crt
TOKEN
    ;;
  *)
    echo "usage: make-test-keys.sh DIR p12|pkcs11 [Other]" >&2
    exit 2
    ;;
esac
chmod 600 "$keys"/code-signing.* "$keys/release-key.asc"
chmod 644 "$keys/code-signing.crt" "$keys/root.crt"
[ "$form" = p12 ] || chmod 644 "$keys/code-signing.pkcs11"
