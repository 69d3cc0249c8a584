# .buildinfo files in dpkg's format, written by dpkg-genbuildinfo: every
# installed package that the build's own packages, Debian's essential ones
# and build-essential's pull in, with its version, from which the build
# environment can be made again out of Debian's snapshot archive. Sourced by
# scripts/release.sh.

# Writes the .buildinfo $1 of file $2 (a Debian package or the Windows
# installer), version $3, with the Built-Using field $4 unless it is empty
# (the source packages whose code the file carries), built with the
# packages named after it. The fields that name this machine rather than
# the build (its date, what it finds in /usr/local) are left out, so that a
# rebuild writes the same file.
write_buildinfo() {
  local out=$1 file=$2 version=$3 built_using=$4 source upload
  shift 4
  source=$(mktemp -d)
  upload=$(cd "$(dirname "$file")" && pwd)
  mkdir "$source/debian"
  local architecture=all
  [[ $file == *.deb ]] && architecture=any
  local IFS=,
  printf 'Source: zonivo-client\nBuild-Depends: %s\n\nPackage: zonivo-client\nArchitecture: %s\n' \
    "$*" "$architecture" >"$source/debian/control"
  unset IFS
  printf 'zonivo-client (%s) unstable; urgency=medium\n\n  * Release.\n\n -- Zonivo <client@zonivo.com>  %s\n' \
    "$version" "$(date -u -R -d "@$SOURCE_DATE_EPOCH")" >"$source/debian/changelog"
  echo "${file##*/} misc optional" >"$source/debian/files"
  (cd "$source" && dpkg-genbuildinfo --build=binary -u"$upload" -O) |
    awk '/^[^ ]/ { skip = ($1 == "Build-Date:" || $1 == "Build-Tainted-By:") } !skip' >"$out"
  rm -rf "$source"
  [ -z "$built_using" ] || printf 'Built-Using: %s\n' "$built_using" >>"$out"
}

# The Built-Using field of the Windows installer: the Debian source packages
# of the libraries built for it (named by build-windows/libraries after the
# source version built) and of MinGW's runtime libraries that it carries.
windows_built_using() {
  local name
  {
    while IFS= read -r name; do
      name=${name%%-gcc*}
      case $name in
        qt6-base-*) echo "qt6-base (= ${name#qt6-base-})" ;;
        googletest-*) ;;
        *) echo "${name%%-*} (= ${name#*-})" ;;
      esac
    done <build-windows/libraries
    dpkg-query -W -f='${source:Package} (= ${source:Version})\n' g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
  } | LC_ALL=C sort -u | paste -sd , | sed 's/,/, /g'
}
