#!/usr/bin/env bash
# What an install and the .deb package put on a machine.
#
#   install_test.sh install BUILD_DIR SOURCE_DIR
#       installs the build into a temporary prefix and checks the program, the
#       desktop entry (hidden from menus, naming the icon) and the icon.
#   install_test.sh package BUILD_DIR VERSION
#       packs the build into a .deb and reads its control fields and files;
#       skipped (exit 77) where CPack's Debian tools are missing.
#
# CMAKE and CPACK name the cmake and cpack of the build.
set -euo pipefail
mode=${1:?install or package}
build=${2:?build folder}
cmake=${CMAKE:-cmake}
cpack=${CPACK:-cpack}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
install)
  source=${3:?source folder}
  prefix=$work/prefix
  "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }

  [ -x "$prefix/bin/saldivo" ] || fail "bin/saldivo is not an installed program"
  icon=$prefix/share/icons/hicolor/scalable/apps/saldivo.svg
  cmp -s "$icon" "$source/packaging/saldivo.svg" || fail "the icon is not installed as $icon"
  entry=$prefix/share/applications/saldivo.desktop
  if [ ! -f "$entry" ]; then
    fail "no desktop entry $entry"
  else
    # Hidden from menus, since the host starts the program with its arguments;
    # the rest lets window managers give the window its name and icon.
    for line in 'Type=Application' 'Name=Saldivo' 'Exec=saldivo %f' 'Icon=saldivo' \
                'NoDisplay=true' 'StartupWMClass=saldivo' 'Terminal=false'; do
      grep -qxF "$line" "$entry" || fail "the desktop entry lacks the line '$line'"
    done
    grep -qx 'Comment=.*Krankenkasse.*' "$entry" || fail "the desktop entry lacks its German comment"
    if command -v desktop-file-validate > /dev/null; then
      desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
    else
      echo "desktop-file-validate not found (desktop-file-utils): entry not validated"
    fi
  fi
  ;;
package)
  version=${3:?package version}
  for tool in dpkg-deb dpkg-shlibdeps file; do
    if ! command -v "$tool" > /dev/null; then
      echo "Skipped: $tool not found; CPack needs it to build the .deb (dpkg-dev, file)"
      exit 77
    fi
  done
  arch=$(dpkg --print-architecture)
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; exit 1; }
  deb=$work/saldivo_${version}_${arch}.deb
  [ -f "$deb" ] || { cat "$work/cpack.log"; ls "$work"; echo "FAIL: no package $deb"; exit 1; }

  field() { dpkg-deb -f "$deb" "$1"; }
  [ "$(field Package)" = saldivo ] || fail "Package is '$(field Package)'"
  [ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
  [ "$(field Section)" = misc ] || fail "Section is '$(field Section)'"
  [ -n "$(field Maintainer)" ] || fail "no Maintainer"
  field Description | grep -q 'Krankenkassenwerten' || fail "Description is '$(field Description)'"
  # Each dependency is a name, optionally with a version: the Qt libraries that
  # dpkg-shlibdeps found in the program, and what it loads at run time.
  depends=$(field Depends)
  for package in libqt6widgets6 libqt6printsupport6 libc6 libqt6svg6 qt6-translations-l10n fonts-liberation; do
    echo "$depends" | tr ',' '\n' | grep -qE "^ *$package( |\$)" || fail "Depends lacks $package: $depends"
  done

  dpkg-deb -c "$deb" > "$work/contents"
  for path in ./usr/bin/saldivo ./usr/share/applications/saldivo.desktop \
              ./usr/share/icons/hicolor/scalable/apps/saldivo.svg; do
    grep -qE " $path\$" "$work/contents" || fail "the package lacks $path"
  done
  ;;
*)
  echo "unknown mode $mode"; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
