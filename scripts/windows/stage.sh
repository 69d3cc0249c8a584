# What the Windows program needs beside it, the fonts of Qt's offscreen
# platform under Wine, and the installer. Sourced by scripts/windows.sh.

MINGW_CXX=x86_64-w64-mingw32-g++-posix

# Copies into folder $1 what the program needs beside it: Qt's libraries
# (from Qt's folder $2), its Windows platform and its Windows styles (Qt 6.4
# has the Vista one, Qt 6.8 a modern one too), libcurl (from folder $3) and
# MinGW's C++ runtime. Further Qt files may be named after them, such as
# Qt6Test.dll or qoffscreen.dll.
stage_runtime() {
  local into=$1 qt=$2 curl=$3
  shift 3
  mkdir -p "$into/platforms"
  cp -r "$qt/plugins/styles" "$into/"
  local name file
  for name in Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll qwindows.dll "$@"; do
    file=$(find "$qt/bin" "$qt/plugins" -name "$name" | head -n 1)
    case $file in
      */plugins/*) cp "$file" "$into/$(basename "$(dirname "$file")")/" ;;
      *) cp "$file" "$into/" ;;
    esac
  done
  cp "$curl/bin/libcurl.dll" "$into/"
  for name in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$($MINGW_CXX -print-file-name="$name")" "$into/"
  done
}

# A folder of one Chinese and one Latin font for Qt's offscreen platform,
# which under Wine finds no other. Qt reads font collections too, but only
# under the name of a single font file.
make_font_folder() {
  local folder=$1
  mkdir -p "$folder"
  ln -sf "$(fc-match -f '%{file}' ':lang=zh')" "$folder/chinese.ttf"
  ln -sf "$(fc-match -f '%{file}' 'DejaVu Sans')" "$folder/latin.ttf"
}

# Writes the installer of the program staged in folder $1, with icon $2 and
# the release named by include file $3, as the one file of folder $4, and
# prints its path. The installer's lists of files to write and to remove
# come from the staged folder, in an order that no locale changes; each
# file carries the time of SOURCE_DATE_EPOCH, and the size is the files'
# own, whatever the file system's blocks and folder sizes. Each uninstaller
# is sealed with seal_pe (scripts/release/authenticode.sh) before the
# installer takes it in. Wine runs with the WINEPREFIX of the caller.
write_installer() {
  local stage=$1 icon=$2 release=$3 out=$4
  local files=$stage.files.nsh removals=$stage.removals.nsh folder file
  local LC_ALL=C
  find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  : >"$files"
  : >"$removals"
  while IFS= read -r folder; do
    echo "SetOutPath \"\$INSTDIR${folder:1}\"" | tr / '\\' >>"$files"
    find "$stage/$folder" -maxdepth 1 -type f | sort | while IFS= read -r file; do
      echo "File \"$PWD/$file\"" >>"$files"
    done
  done < <(cd "$stage" && find . -type d | sort)
  (cd "$stage" && find . -type f | sort) | while IFS= read -r file; do
    echo "Delete \"\$INSTDIR${file:1}\"" | tr / '\\' >>"$removals"
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while IFS= read -r folder; do
    echo "RMDir \"\$INSTDIR${folder:1}\"" | tr / '\\' >>"$removals"
  done
  rm -rf "$out" "$out.uninstallers"
  mkdir -p "$out" "$out.uninstallers"
  local nsis=(makensis -V2 -DRELEASE="$PWD/$release" -DICON="$PWD/$icon"
    -DSIZE_KB="$(find "$stage" -type f -printf '%s\n' | awk '{ total += $1 } END { print int((total + 1023) / 1024) }')"
    -DFILES="$PWD/$files" -DREMOVALS="$PWD/$removals")
  # The two uninstallers, each with its manifest, written by a build of its
  # own run under Wine, which needs no display for it.
  local level
  for level in user admin; do
    "${nsis[@]}" -DUNINSTALLER_LEVEL=$level -DOUTDIR="$PWD/$out.uninstallers" platform/windows/installer.nsi >&2
    timeout --kill-after=10 120 wine "$out.uninstallers/write-uninstaller-$level.exe" >&2
    timeout --kill-after=10 120 wineserver -w
    [ -f "$out.uninstallers/uninstall-$level.exe" ] || {
      echo "No uninstaller was written for the level $level" >&2
      return 1
    }
    seal_pe "$out.uninstallers/uninstall-$level.exe"
    # The installer keeps each file's time: the commit's, as for the program.
    touch -d "@$SOURCE_DATE_EPOCH" "$out.uninstallers/uninstall-$level.exe"
  done
  # A Wine server started without a display cannot make windows later.
  wineserver -k 2>/dev/null || true
  "${nsis[@]}" -DUNINSTALLERS="$PWD/$out.uninstallers" -DOUTDIR="$PWD/$out" platform/windows/installer.nsi >&2
  echo "$out"/*.exe
}
