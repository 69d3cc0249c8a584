# Fetches and unpacks Debian source packages, patches applied, with an apt
# configuration of its own: the system's entries for this release, read as
# deb-src, so that the system's own lists stay as they are. Sourced by
# scripts/windows/libraries.sh.

# The private apt state under $1; prints the apt-get options that use it.
source_apt_options() {
  local state=$1
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$state/lists/partial" "$state/parts"
  : >"$state/sources.list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v release="$codename" '$1 == "deb" && ($3 == release || index($3, release "-") == 1) {
      $1 = "deb-src"; print }' "$file" >>"$state/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: kept when one of their suites is this release or one of
    # its -updates/-security suites.
    awk -v release="$codename" 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        keep = 0
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) if (lines[i] ~ /^Suites:/) {
          m = split(substr(lines[i], 8), suites, " ")
          for (j = 1; j <= m; j++) if (suites[j] == release || index(suites[j], release "-") == 1) keep = 1
        }
        if (!keep) next
        out = ""
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^Types:/) line = "Types: deb-src"
          out = out line "\n"
        }
        printf "%s\n", out
      }' "$file" >"$state/parts/$(basename "$file")"
  done
  printf '%s\n' -o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts" \
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" \
    -o "APT::Sandbox::User=root"
}

# Unpacks source package $1 into folder $3 (patches applied), with the
# private apt state under $4: version $2 when the archive has its source,
# otherwise the newest source of the same upstream version (an archive may
# carry a security update's binaries without its source).
fetch_source() {
  local package=$1 version=$2 into=$3 state=$4
  local options=()
  mapfile -t options < <(source_apt_options "$state")
  apt-get "${options[@]}" -q update >/dev/null
  local upstream=${version%-*} candidate work
  work=$(mktemp -d)
  for candidate in "$version" $(apt-cache "${options[@]}" showsrc "$package" |
    awk -v up="$upstream" '$1 == "Version:" && index($2, up "-") == 1 { print $2 }' | sort -r -V); do
    if (cd "$work" && apt-get "${options[@]}" -q source "$package=$candidate" >"$work.log" 2>&1); then
      echo "Source of $package: $candidate"
      rm -rf "$into" "$work.log"
      mv "$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$into"
      rm -rf "$work"
      return 0
    fi
  done
  cat "$work.log" >&2
  echo "No source of $package $upstream could be fetched." >&2
  rm -rf "$work" "$work.log"
  return 1
}
