#!/usr/bin/env bash
# Runs a test of the desktop's proxy in a network of its own, with loopback
# alone: the proxy that the test starts is the only way to the service. The
# desktop is either a bare one, whose proxy is in the environment, or GNOME,
# whose settings the test writes (GSettings, in a file of the run's own).
#
#   in-sandbox-network.sh Environment|Gnome TEST [ARGUMENTS]
set -euo pipefail
desktop=$1
shift
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
chmod 755 "$settings"
unset http_proxy https_proxy HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY \
  GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
export XDG_CONFIG_HOME=$settings GSETTINGS_BACKEND=keyfile
if [ "$desktop" = Gnome ]; then
  export DESKTOP_SESSION=gnome XDG_CURRENT_DESKTOP=GNOME
else
  unset DESKTOP_SESSION XDG_CURRENT_DESKTOP
fi

# A user namespace gives the network namespace; inside it, the test and
# squid run as a user other than root, since squid started as root changes
# to a user of its own, which the namespace does not have.
if unshare -rn true 2>/dev/null; then
  unshare -rn sh -c 'ip link set lo up && exec unshare --map-user=4242 --map-group=4242 "$@"' sh "$@"
  exit
fi
# In a chroot no namespace can be made: the test runs on the machine's
# network, where the service's name resolves nowhere either.
echo "in-sandbox-network.sh: no network namespace here; the machine's network is used" >&2
if [ "$(id -u)" -eq 0 ]; then
  chmod 777 "$settings"
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"
  exit
fi
"$@"
