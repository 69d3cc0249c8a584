# OpenPGP signatures with the release key, made in a GnuPG home of the run's
# own, so that the maker's own keys and settings take no part. Sourced by
# scripts/release.sh.

# Imports the secret key of the ASCII-armoured file $1 into a new GnuPG home
# (GNUPGHOME, removed with openpgp_stop) and sets release_key to its
# fingerprint.
openpgp_start() {
  GNUPGHOME=$(mktemp -d)
  export GNUPGHOME
  gpg --batch --quiet --import "$1" 2>/dev/null
  release_key=$(gpg --batch --with-colons --list-secret-keys | awk -F: '$1 == "fpr" { print $10; exit }')
  [ -n "$release_key" ] || {
    echo "$1 holds no secret key" >&2
    return 1
  }
}

openpgp_stop() {
  gpgconf --kill gpg-agent 2>/dev/null || true
  rm -rf "$GNUPGHOME"
}

# gpg with the release key, which has no passphrase: no agent's prompt.
release_gpg() {
  gpg --batch --yes --quiet --pinentry-mode loopback --local-user "$release_key" --digest-algo SHA512 "$@"
}

# The ASCII-armoured detached signature of file $1 as file $2.
openpgp_detach_sign() { release_gpg --armor --detach-sign --output "$2" "$1"; }

# File $1 with its signature around it, as file $2 (apt's InRelease).
openpgp_clear_sign() { release_gpg --clearsign --output "$2" "$1"; }

# The release key's public part, ASCII-armoured, as file $1.
openpgp_export() { gpg --batch --armor --export "$release_key" >"$1"; }

# The binary form of armoured key $1, which apt's Signed-By and gpgv read.
openpgp_dearmor() { gpg --homedir "$(mktemp -d)" --batch --quiet --dearmor <"$1"; }

# Runs gpgv with the armoured public key $1 as its keyring, then the
# arguments after it; gpgv says why a signature is refused.
gpgv_with() {
  local keyring status=0
  keyring=$(mktemp)
  openpgp_dearmor "$1" >"$keyring"
  shift
  gpgv --quiet --keyring "$keyring" "$@" || status=$?
  rm -f "$keyring"
  return "$status"
}

# Whether signature $2 of file $1 is good by the armoured public key $3.
openpgp_verify() { gpgv_with "$3" "$2" "$1"; }

# The text that the clear-signed file $1 signs, when its signature is good
# by the armoured public key $2.
openpgp_signed_text() { gpgv_with "$2" --output - "$1"; }
