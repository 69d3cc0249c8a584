#!/usr/bin/env bash
# Runs the link command given with each library outside the system's
# folders named relative to the build folder. The linker orders the import
# tables of the DLLs by the paths of their import libraries, so absolute
# paths made the program's bytes depend on where the libraries' cache lies.
set -euo pipefail
command=()
for word in "$@"; do
  if [[ $word == /*.a && $word != /usr/* ]]; then
    word=$(realpath --relative-to=. --no-symlinks "$word")
  fi
  command+=("$word")
done
exec "${command[@]}"
