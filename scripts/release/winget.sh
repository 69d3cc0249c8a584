# The winget manifests of the release: its version, installer and
# default-locale manifests (schema 1.28.0), in the folder layout of winget's
# community repository. Sourced by scripts/release.sh.

WINGET_ID=Zonivo.Client
WINGET_SCHEMA=1.28.0

# Writes the manifests of version $2 into folder $1 for installer $3,
# downloaded from URL $4.
write_winget_manifests() {
  local out=$1/manifests/z/Zonivo/Client/$2 version=$2 installer=$3 url=$4 sha256 day
  sha256=$(sha256sum "$installer" | cut -d ' ' -f 1 | tr a-f A-F)
  day=$(date -u -d "@$SOURCE_DATE_EPOCH" +%F)
  mkdir -p "$out"
  winget_header version >"$out/$WINGET_ID.yaml"
  cat >>"$out/$WINGET_ID.yaml" <<MANIFEST
PackageIdentifier: $WINGET_ID
PackageVersion: $version
DefaultLocale: en-US
ManifestType: version
ManifestVersion: $WINGET_SCHEMA
MANIFEST
  # Two scopes of one installer: for the current user without elevation,
  # for all users when winget starts it elevated. The uninstall entry is
  # the installer's key under ...\Uninstall.
  winget_header installer >"$out/$WINGET_ID.installer.yaml"
  cat >>"$out/$WINGET_ID.installer.yaml" <<MANIFEST
PackageIdentifier: $WINGET_ID
PackageVersion: $version
MinimumOSVersion: 10.0.17763.0
InstallerType: nullsoft
InstallModes:
- interactive
- silent
- silentWithProgress
UpgradeBehavior: install
ReleaseDate: $day
AppsAndFeaturesEntries:
- DisplayName: Zonivo Client
  Publisher: Zonivo
  DisplayVersion: $version
  ProductCode: ZonivoClient
Installers:
- Architecture: x64
  Scope: user
  InstallerUrl: $url
  InstallerSha256: $sha256
  InstallerSwitches:
    Silent: /S /CurrentUser
    SilentWithProgress: /S /CurrentUser
    Custom: /CurrentUser
- Architecture: x64
  Scope: machine
  InstallerUrl: $url
  InstallerSha256: $sha256
  ElevationRequirement: elevationRequired
  InstallerSwitches:
    Silent: /S /AllUsers
    SilentWithProgress: /S /AllUsers
    Custom: /AllUsers
ManifestType: installer
ManifestVersion: $WINGET_SCHEMA
MANIFEST
  winget_header defaultLocale >"$out/$WINGET_ID.locale.en-US.yaml"
  cat >>"$out/$WINGET_ID.locale.en-US.yaml" <<MANIFEST
PackageIdentifier: $WINGET_ID
PackageVersion: $version
PackageLocale: en-US
Publisher: Zonivo
PublisherUrl: https://www.zonivo.com/
PackageName: Zonivo Client
License: Proprietary
ShortDescription: Desktop client for the Zonivo DNS hosting service
Description: Signs in to a Zonivo account with its e-mail address and password, lists the account's domains, adds and removes domains and, per domain, lists, adds, modifies, removes, enables and disables its DNS records.
Moniker: zonivo
Tags:
- dns
ManifestType: defaultLocale
ManifestVersion: $WINGET_SCHEMA
MANIFEST
}

# The first line of a manifest of type $1: the schema that editors check it
# against.
winget_header() {
  echo "# yaml-language-server: \$schema=https://aka.ms/winget-manifest.$1.$WINGET_SCHEMA.schema.json"
}
