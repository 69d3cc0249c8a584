# The apt repository of the releases, made with apt-ftparchive: one suite
# per Debian release (dists/bookworm, dists/trixie), each listing the
# packages built for it, with their files in one pool. A release adds its
# package to the repository it is given, so that the runs on Debian 12 and
# 13 fill one repository, release after release. Sourced by
# scripts/release.sh, after scripts/release/openpgp.sh.

# The suite of a package, from the Debian release that its version names.
suite_of() {
  case $1 in
    *+deb12_*) echo bookworm ;;
    *+deb13_*) echo trixie ;;
    *)
      echo "No Debian release in the name of $1" >&2
      return 1
      ;;
  esac
}

# Adds package $2 to the repository in folder $1 and writes the index of its
# suite: Packages, then Release with the date of SOURCE_DATE_EPOCH, so that
# a rebuild writes the same bytes. The other suites stay as they are.
apt_add_package() {
  local repository=$1 package=$2 suite pool=pool/main/z/zonivo-client deb
  suite=$(suite_of "${package##*/}")
  mkdir -p "$repository/$pool" "$repository/dists/$suite/main/binary-amd64"
  cp "$package" "$repository/$pool/"
  local index=$repository/dists/$suite/main/binary-amd64/Packages
  : >"$index"
  while IFS= read -r deb; do
    [ "$(suite_of "$deb")" = "$suite" ] || continue
    (cd "$repository" && apt-ftparchive packages "$pool/$deb") >>"$index"
  done < <(cd "$repository/$pool" && ls -- *.deb | sort -V)
  gzip -9n <"$index" >"$index.gz"
  local release
  release=$(mktemp)
  apt-ftparchive -o APT::FTPArchive::Release::Origin=Zonivo -o APT::FTPArchive::Release::Label=Zonivo \
    -o APT::FTPArchive::Release::Suite="$suite" -o APT::FTPArchive::Release::Codename="$suite" \
    -o APT::FTPArchive::Release::Date="$(date -u -R -d "@$SOURCE_DATE_EPOCH")" \
    -o APT::FTPArchive::Release::Architectures=amd64 -o APT::FTPArchive::Release::Components=main \
    -o APT::FTPArchive::Release::Description="Zonivo Client for Debian ($suite)" \
    release "$repository/dists/$suite" >"$release"
  mv "$release" "$repository/dists/$suite/Release"
  chmod 644 "$repository/dists/$suite/Release"
}

# Signs the Release of suite $2 in repository $1 with the release key:
# InRelease, and the older Release.gpg beside it.
apt_sign_suite() {
  local dists=$1/dists/$2
  openpgp_clear_sign "$dists/Release" "$dists/InRelease"
  openpgp_detach_sign "$dists/Release" "$dists/Release.gpg"
}

# Takes the signatures of suite $2 from the published repository $3 into
# repository $1, after checking that they sign the Release written here
# with the armoured public key $4.
apt_attach_signatures() {
  local dists=$1/dists/$2 published=$3/dists/$2
  openpgp_verify "$dists/Release" "$published/Release.gpg" "$4"
  if ! openpgp_signed_text "$published/InRelease" "$4" | cmp -s - "$dists/Release"; then
    echo "The published InRelease of $2 does not sign the Release written here" >&2
    return 1
  fi
  cp "$published/InRelease" "$published/Release.gpg" "$dists/"
}

# The deb822 source of the repository at URL $2 for apt, in folder $1, with
# the keyring that it names: the armoured public key $3 as apt reads it. The
# suite stands as CODENAME; the README's lines put the system's own in its
# place.
apt_write_source() {
  cat >"$1/zonivo.sources" <<SOURCE
Types: deb
URIs: $2
Suites: CODENAME
Components: main
Architectures: amd64
Signed-By: /etc/apt/keyrings/zonivo-archive-keyring.gpg
SOURCE
  openpgp_dearmor "$3" >"$1/zonivo-archive-keyring.gpg"
}
