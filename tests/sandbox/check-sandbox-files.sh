#!/usr/bin/env bash
# Starts the sandbox given as the argument and stops it at once by closing its
# standard input: the certificate file it announced must be gone with it.
set -euo pipefail
output=$(timeout 60 "$1" < /dev/null)
certificate=$(sed -n 's/^certificate //p' <<< "$output")
[ -n "$certificate" ] || { echo "no certificate announced: $output" >&2; exit 1; }
[ ! -e "$certificate" ] || { echo "left behind: $certificate" >&2; exit 1; }
echo "nothing left behind"
