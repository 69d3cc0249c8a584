# Authenticode signatures of the Windows files (osslsigncode, SHA-256), each
# also written as a detached signature, so that whoever rebuilds the
# unsigned files can attach the published signatures and get the signed
# files byte for byte. Sourced by scripts/windows.sh.
#
# AUTHENTICODE_MODE is none, sign or attach. Signing takes the key from
# folder AUTHENTICODE_KEYS and writes the detached signatures into
# AUTHENTICODE_SIGNATURES; attaching reads them from there.

AUTHENTICODE_MODE=${AUTHENTICODE_MODE:-none}

# Signs file $1 in place, or attaches its published signature.
seal_pe() {
  [ "$AUTHENTICODE_MODE" != none ] || return 0
  local file=$1 signature=$AUTHENTICODE_SIGNATURES/${1##*/}.p7s
  # Each step stops the sealing on failure, also where the caller's
  # errexit does not reach into this function.
  case $AUTHENTICODE_MODE in
    sign)
      mkdir -p "$AUTHENTICODE_SIGNATURES"
      authenticode_sign "$file" "$file.sealed" || return 1
      osslsigncode extract-signature -pem -in "$file.sealed" -out "$signature" >/dev/null || return 1
      ;;
    attach) authenticode_attach "$signature" "$file" "$file.sealed" || return 1 ;;
  esac
  mv "$file.sealed" "$file"
}

# Signs file $1 as file $2 with the key of AUTHENTICODE_KEYS: a PKCS#12 file
# with its password in a file, or a PKCS#11 token. The password and the PIN
# reach osslsigncode through a file, never its command line.
authenticode_sign() {
  local keys=$AUTHENTICODE_KEYS
  local options=(-h sha256 -n "Zonivo Client" -i https://www.zonivo.com/ -in "$1" -out "$2")
  # A time-stamp only when a server is named: signing works offline.
  if [ -s "$keys/timestamp-server" ]; then options+=(-ts "$(cat "$keys/timestamp-server")"); fi
  if [ -f "$keys/code-signing.p12" ]; then
    osslsigncode sign -pkcs12 "$keys/code-signing.p12" -readpass "$keys/code-signing.pass" "${options[@]}" >/dev/null
    return
  fi
  local module key certificate engine
  module=$(pkcs11_setting module) key=$(pkcs11_setting key) certificate=$(pkcs11_setting certificate)
  case $key in
    *pin-value=*)
      echo "code-signing.pkcs11: the key's URI holds the PIN; put it in code-signing.pin" >&2
      return 1
      ;;
  esac
  [[ $certificate == /* ]] || certificate=$keys/$certificate
  if [ -f "$keys/code-signing.pin" ]; then options+=(-readpass "$keys/code-signing.pin"); fi
  # libp11's engine, which osslsigncode loads for a token.
  engine=$(openssl version -e | sed -n 's/^ENGINESDIR: "\(.*\)"$/\1/p')/pkcs11.so
  osslsigncode sign -pkcs11engine "$engine" -pkcs11module "$module" -key "$key" -certs "$certificate" \
    "${options[@]}" >/dev/null
}

# The value of "$1 = value" in the token's description, code-signing.pkcs11.
pkcs11_setting() {
  local value
  value=$(sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*//p" "$AUTHENTICODE_KEYS/code-signing.pkcs11" | head -n 1)
  [ -n "$value" ] || {
    echo "code-signing.pkcs11 names no $1" >&2
    return 1
  }
  echo "$value"
}

# Attaches signature $1 to file $2 as file $3. osslsigncode checks the
# signature against the file's digest and its chain against a root: here
# the root that the signature itself carries, since a rebuild only shows
# that the signature belongs to these bytes; trust is Windows' to judge.
authenticode_attach() {
  local roots
  roots=$(mktemp)
  openssl pkcs7 -print_certs -in "$1" -out "$roots"
  if ! osslsigncode attach-signature -CAfile "$roots" -sigin "$1" -in "$2" -out "$3" >/dev/null; then
    # osslsigncode writes the file before it finds the signature wrong.
    rm -f "$roots" "$3"
    echo "The signature $1 does not belong to ${2##*/} as built here" >&2
    return 1
  fi
  rm -f "$roots"
}
