# Builds the libraries of the Windows program from Debian's source packages,
# Debian's patches applied: Qt (shared, so that a user can replace it),
# PCRE2 and libcurl with Windows' own TLS. Each is built once and kept outside
# the clone under $WINDOWS_CACHE, in a folder named after its version and a
# digest of the recipe that built it; a changed version or recipe builds
# again. Sourced by scripts/windows.sh from the top of the repository.

source scripts/windows/sources.sh

WINDOWS_CACHE=${ZONIVO_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zonivo-windows}
WINDOWS_TOOLCHAIN=$PWD/cmake/windows-x64.cmake

# Prints a build's progress as a share of its steps, every tenth, and the
# output of a step that failed; the compilers' warnings are left out. $1
# names the build. A build that first runs CMake again counts its steps
# anew after it. Read line by line in the shell: Debian's awk (mawk) reads
# a pipe in blocks, which held each share back until a block was full.
show_progress() {
  local name=$1 line total=0 shown=0 failed=0 step tenth
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      failed=0
      step=${BASH_REMATCH[1]}
      [ "${BASH_REMATCH[2]}" -eq "$total" ] || { total=${BASH_REMATCH[2]}; shown=0; }
      [ "$total" -ge 10 ] || continue
      tenth=$((step * 10 / total))
      [ "$tenth" -gt "$shown" ] || continue
      shown=$tenth
      echo "  $name: $((tenth * 10))% ($step of $total steps)"
      continue
    fi
    [[ $line != "FAILED: "* && $line != "ninja: "* ]] || failed=1
    [ "$failed" -eq 0 ] || echo "$line"
  done
}

# Builds with CMake and Ninja, quietly but for the progress: source $1, build
# folder $2, install prefix $3, the library's name $4, then its options. The
# time that a build stamps into its files (Qt's resources) is that of the
# source package's newest changelog entry, so that every build of it gives
# the same bytes. The configure step runs under the SOURCE_DATE_EPOCH that
# scripts/windows.sh exports: with it, CMake writes no time into the gzip
# header of Qt's MIME database, which Qt compresses while it configures.
cmake_build() {
  local source=$1 build=$2 prefix=$3 name=$4
  shift 4
  local -
  set -o pipefail
  local epoch
  epoch=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
  cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_TOOLCHAIN_FILE="$WINDOWS_TOOLCHAIN" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.configure.log" ||
    { cat "$build.configure.log"; return 1; }
  SOURCE_DATE_EPOCH=$epoch cmake --build "$build" | show_progress "$name"
  cmake --install "$build" >/dev/null
}

# Qt's modules the program uses (Core, Gui, Widgets, Test), shared, with the
# bundled third-party libraries and this machine's Qt tools (the same
# version). OpenGL, and with it dynamic GL, is off; Direct2D stays, since the
# DirectWrite font code links against it. The tarball lacks the wintab header.
recipe_qt6_base() {
  cmake_build "$1" "$2" "$3" Qt -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DBUILD_SHARED_LIBS=ON \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
    -DFEATURE_vulkan=OFF -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
    -DFEATURE_glib=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF \
    -DFEATURE_system_jpeg=OFF -DFEATURE_system_doubleconversion=OFF \
    -DFEATURE_system_textmarkdownreader=OFF
}

# PCRE2's 8-bit library with its JIT, static; its pkg-config file then has
# to tell the compiler so, which PCRE2's own build leaves out, and it names
# its folder relative to itself, so that a copy of the cache elsewhere
# serves too.
recipe_pcre2() {
  cmake_build "$1" "$2" "$3" PCRE2 -DBUILD_SHARED_LIBS=OFF -DPCRE2_BUILD_PCRE2_8=ON \
    -DPCRE2_SUPPORT_JIT=ON -DPCRE2_BUILD_PCRE2GREP=OFF -DPCRE2_BUILD_TESTS=OFF \
    -DPCRE2_SUPPORT_LIBZ=OFF -DPCRE2_SUPPORT_LIBBZ2=OFF -DPCRE2_SUPPORT_LIBEDIT=OFF \
    -DPCRE2_SUPPORT_LIBREADLINE=OFF
  sed -i -e 's/^Cflags: .*/& -DPCRE2_STATIC/' -e 's|^prefix=.*|prefix=${pcfiledir}/../..|' \
    "$3/lib/pkgconfig/libpcre2-8.pc"
}

# libcurl as a DLL, which the program loads with its first request: HTTP and
# HTTPS only, with Windows' TLS (Schannel) and certificate store, and none
# of the optional libraries (curl 8 asks for libpsl unless told). Newer
# curls name the DLL after the architecture; the program loads libcurl.dll.
recipe_curl() {
  cmake_build "$1" "$2" "$3" libcurl -DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF \
    -DHTTP_ONLY=ON -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF \
    -DCURL_USE_LIBPSL=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF \
    -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DENABLE_MANUAL=OFF -DENABLE_CURL_MANUAL=OFF \
    -DBUILD_LIBCURL_DOCS=OFF -DBUILD_MISC_DOCS=OFF -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
  local dll
  for dll in "$3"/bin/libcurl*.dll; do
    [ "$dll" = "$3/bin/libcurl.dll" ] || mv "$dll" "$3/bin/libcurl.dll"
  done
}

# GoogleTest and GoogleMock, static, for the tests.
recipe_googletest() {
  cmake_build "$1" "$2" "$3" GoogleTest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
}

# The MinGW-w64 compiler, binutils and runtime that build the libraries, as
# the Debian versions of their packages. Part of each library's name, so
# that a toolchain update builds them again instead of passing other bytes
# off under the same name.
toolchain_name() {
  local gcc binutils runtime
  gcc=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
  binutils=$(dpkg-query -W -f='${Version}' binutils-mingw-w64-x86-64)
  runtime=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)
  echo "gcc$gcc-binutils$binutils-mingw$runtime"
}

# How long a build waits for another build of the same cache before it
# gives up: longer than the four libraries take on two cores.
WINDOWS_CACHE_LOCK_WAIT=${ZONIVO_WINDOWS_CACHE_LOCK_WAIT:-3600}

# Builds source package $2 at version $3 with function $4 unless the cache
# holds it, and sets the caller's variable named $1 to its folder. The folder
# is named after the source version actually built, which a fallback of
# fetch_source may make another, the toolchain, and a digest of the recipe;
# the version asked for leads to it through a link in wanted/. The builds of
# one cache take turns, so that two clones building at once wait for each
# other instead of undoing each other's work, for at most
# WINDOWS_CACHE_LOCK_WAIT seconds; a built folder is never removed.
windows_library() {
  local -n result=$1
  local package=$2 version=$3 recipe=$4
  local digest toolchain
  toolchain=$(toolchain_name)
  digest=$({
    declare -f "$recipe" cmake_build
    cat "$WINDOWS_TOOLCHAIN"
  } | sha256sum | cut -c 1-12)
  local wanted=$WINDOWS_CACHE/wanted/$package-$version-$toolchain-$digest
  mkdir -p "$WINDOWS_CACHE/wanted"
  local lock
  exec {lock}>"$WINDOWS_CACHE/.lock"
  if ! flock -w "$WINDOWS_CACHE_LOCK_WAIT" "$lock"; then
    echo "Gave up after $WINDOWS_CACHE_LOCK_WAIT s waiting for another build of the Windows libraries" \
      "in $WINDOWS_CACHE. A process still holds $WINDOWS_CACHE/.lock: another build, or what is left" \
      "of one that was stopped (fuser names it)." >&2
    return 1
  fi
  [ -f "$wanted/.built" ] || build_library "$package" "$version" "$recipe" "$toolchain-$digest" "$wanted"
  exec {lock}>&-
  result=$(readlink -f "$wanted")
}

# The build of windows_library, in a work folder of its own: package $1 at
# version $2 with recipe $3, into the folder of its toolchain and digest $4
# and the source version fetched, to which the link $5 then leads.
build_library() {
  local package=$1 version=$2 recipe=$3 digest=$4 wanted=$5
  local work built
  # What a build that failed left; no other build runs meanwhile.
  rm -rf "$WINDOWS_CACHE"/work-*
  work=$(mktemp -d "$WINDOWS_CACHE/work-$package.XXXXXX")
  fetch_source "$package" "$version" "$work/source"
  built=$WINDOWS_CACHE/$package-$(dpkg-parsechangelog -l "$work/source/debian/changelog" -S Version)-$digest
  if [ ! -f "$built/.built" ]; then
    echo "Building $package for Windows, once; kept in $built"
    rm -rf "$built"
    mkdir -p "$work/build"
    "$recipe" "$work/source" "$work/build" "$built"
    touch "$built/.built"
  fi
  ln -sfn "$built" "$wanted"
  rm -rf "$work"
}
