# Fetches and unpacks Debian source packages, patches applied, with an apt
# configuration of its own: the system's entries for this release, read as
# deb-src, so that the system's own lists stay as they are. Sourced by
# scripts/windows/libraries.sh.

# The private apt state under $1; prints the apt-get options that use it.
# With suites $2 (such as "stable oldstable") the entries of this release's
# own suite name those suites instead.
source_apt_options() {
  local state=$1 others=${2:-}
  local codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  mkdir -p "$state/lists/partial" "$state/parts"
  : >"$state/sources.list"
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk -v release="$codename" -v others="$others" '$1 != "deb" { next }
      others == "" && ($3 == release || index($3, release "-") == 1) { $1 = "deb-src"; print }
      others != "" && $3 == release {
        n = split(others, suite, " ")
        for (i = 1; i <= n; i++) { $1 = "deb-src"; $3 = suite[i]; print }
      }' "$file" >>"$state/sources.list"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    # deb822 stanzas: kept when one of their suites is this release or one of
    # its -updates/-security suites.
    awk -v release="$codename" -v others="$others" 'BEGIN { RS = ""; ORS = "\n\n" }
      {
        keep = 0
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) if (lines[i] ~ /^Suites:/) {
          m = split(substr(lines[i], 8), suites, " ")
          for (j = 1; j <= m; j++)
            if (suites[j] == release || (others == "" && index(suites[j], release "-") == 1)) keep = 1
        }
        if (!keep) next
        out = ""
        for (i = 1; i <= n; i++) {
          line = lines[i]
          if (line ~ /^Types:/) line = "Types: deb-src"
          if (line ~ /^Suites:/ && others != "") line = "Suites: " others
          out = out line "\n"
        }
        printf "%s\n", out
      }' "$file" >"$state/parts/$(basename "$file")"
  done
  printf '%s\n' -o "Dir::Etc::SourceList=$state/sources.list" -o "Dir::Etc::SourceParts=$state/parts" \
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache="
  # apt downloads as its sandbox user when there is one; as root only where
  # the system has none.
  getent passwd _apt >/dev/null || printf '%s\n' -o "APT::Sandbox::User=root"
}

# A new folder that apt's sandbox user can reach and write to, as a root
# user's own folders (the cache under /root among them) are not.
sandbox_folder() {
  local folder
  folder=$(mktemp -d)
  chmod 755 "$folder"
  if [ "$(id -u)" -eq 0 ] && getent passwd _apt >/dev/null; then chown _apt "$folder"; fi
  echo "$folder"
}

# Unpacks source package $1 into folder $3 (patches applied), through apt
# states of its own: version $2 when the archive has its source,
# otherwise the newest source of the same upstream version (an archive may
# carry a security update's binaries without its source), otherwise the
# newest source of the package in the archive's stable and oldstable
# releases, for an archive that lacks this release's.
fetch_source() {
  local package=$1 version=$2 into=$3
  local upstream=${version%-*} state fetched=0
  state=$(sandbox_folder)
  if try_sources "$package" "$into" "$state/release" "" "$version" "$upstream-"; then
    fetched=1
  else
    echo "No source of $package $upstream in this release's archive; trying stable and oldstable"
    try_sources "$package" "$into" "$state/others" "stable oldstable" "" "" && fetched=1
  fi
  rm -rf "$state"
  [ "$fetched" -eq 1 ] || echo "No source of $package could be fetched." >&2
  [ "$fetched" -eq 1 ]
}

# Unpacks into $2 the first source of package $1 that can be fetched with
# the apt state $3 and suites $4 (see source_apt_options): version $5 if
# given, then each version that begins with $6, newest first.
try_sources() {
  local package=$1 into=$2 state=$3 others=$4 first=$5 prefix=$6
  local options=()
  mapfile -t options < <(source_apt_options "$state" "$others")
  apt-get "${options[@]}" -q update >/dev/null
  local candidate work
  work=$(sandbox_folder)
  for candidate in $first $(apt-cache "${options[@]}" showsrc "$package" |
    awk -v prefix="$prefix" '$1 == "Version:" && (prefix == "" || index($2, prefix) == 1) { print $2 }' | sort -r -V); do
    if (cd "$work" && apt-get "${options[@]}" -q source "$package=$candidate" >"$work.log" 2>&1); then
      echo "Source of $package: $candidate"
      rm -rf "$into" "$work.log"
      mv "$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)" "$into"
      rm -rf "$work"
      return 0
    fi
  done
  tail -n 3 "$work.log" >&2 2>/dev/null || true
  rm -rf "$work" "$work.log"
  return 1
}
