# Installs the Debian packages named as arguments when any is missing: with
# apt-get as root, through sudo otherwise; without either it names them and
# stops. Sourced by the other scripts.

ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local run_as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      run_as_root=(sudo)
    else
      echo "Missing packages: ${missing[*]}" >&2
      echo "Install them with: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${run_as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libxcb1-dev libglib2.0-dev
                libcurl4-openssl-dev libpcre2-dev libproxy-dev ca-certificates)
TEST_PACKAGES=(libgtest-dev libgmock-dev libcpp-httplib-dev libssl-dev libxcb-xtest0-dev xvfb xauth
               qt6-wayland libwayland-dev weston sway
               nghttp2-proxy squid iproute2 gsettings-desktop-schemas clang-format clang-tidy desktop-file-utils appstream dpkg-dev file lintian)
# What shapes the Windows installer beside the Debian build: the compilers,
# NSIS, Wine (which writes the uninstallers) and Qt's tools for the build
# machine.
WINDOWS_BUILD_PACKAGES=(g++-mingw-w64-x86-64-posix nsis wine wine64 qt6-base-dev-tools)
# What a signed release uses: GnuPG, osslsigncode with libp11's engine for a
# token, apt-ftparchive.
SIGNING_PACKAGES=(gnupg gpgv osslsigncode libengine-pkcs11-openssl openssl apt-utils)

# libproxy 0.4 (Debian 12) reads GNOME's settings and runs PAC scripts with
# plugins of packages of their own; 0.5 (Debian 13) has them built in.
if grep -q '^VERSION_ID="12"' /etc/os-release 2>/dev/null; then
  TEST_PACKAGES+=(libproxy1-plugin-gsettings libproxy1-plugin-webkit)
fi

# A font with Chinese characters, when the system has none: every text of the
# windows is Chinese, and without such a font Qt draws empty boxes. The small
# WenQuanYi Micro Hei; the Debian package accepts Noto CJK as well.
ensure_cjk_font() {
  ensure_packages fontconfig
  fc-list :lang=zh | grep -q . || ensure_packages fonts-wqy-microhei
}
