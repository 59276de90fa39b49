#!/usr/bin/env bash
# What an install and the .deb package put on a machine.
#
#   install_test.sh install BUILD_DIR SOURCE_DIR
#       installs the build into a temporary prefix and checks the program, the
#       desktop entry (hidden from menus, naming the icon) and the icon.
#   install_test.sh package BUILD_DIR VERSION
#       packs the build into a .deb and reads its control fields and files,
#       and lintian finds no error and no warning in it; skipped (exit 77)
#       where CPack's Debian tools are missing.
#   install_test.sh hardening SOURCE_DIR
#       configures a release build and finds Debian's hardening flags in it.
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
    for line in 'Type=Application' 'Name=Saldivo' 'Exec=saldivo' 'Icon=saldivo' \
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

  # The documentation: the licence in Debian's machine-readable form, the
  # changelog and the manual pages compressed without name or time stamp.
  doc=$prefix/share/doc/saldivo
  head -n 1 "$doc/copyright" 2> /dev/null | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "no machine-readable $doc/copyright"
  grep -qxF 'Copyright: 2026 Saldivo contributors' "$doc/copyright" || fail "the copyright names no holder"
  grep -qxF 'License: Expat' "$doc/copyright" || fail "the copyright names no MIT (Expat) licence"
  for page in "$doc/changelog.gz" "$prefix/share/man/man1/saldivo.1.gz" "$prefix/share/man/de/man1/saldivo.1.gz"; do
    if ! gzip -t "$page" 2> /dev/null; then
      fail "$page is not there or not gzip"
      continue
    fi
    # bytes 4 to 8 of a gzip header: the flags (bit 3: a name) and the time
    [ "$(od -An -tx1 -j3 -N5 "$page" | tr -d ' ')" = 0000000000 ] || fail "$page keeps a name or time stamp"
  done
  # lintian reads its overrides from installed packages only.
  [ -e "$prefix/share/lintian" ] && fail "an install outside a package puts lintian overrides in $prefix/share/lintian"
  # The manual's SEE ALSO points at the README: it is shipped beside it.
  head -n 1 "$doc/README.md" 2> /dev/null | grep -qxF '# Saldivo' || fail "no README.md in $doc"
  zcat "$doc/changelog.gz" | head -n 1 | grep -qE '^saldivo \([0-9.]+\) unstable; urgency=medium$' \
    || fail "the changelog does not begin with a Debian changelog entry"
  if command -v man > /dev/null; then
    for page in man1/saldivo.1.gz de/man1/saldivo.1.gz; do
      text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/$page" 2> "$work/warnings")
      [ -s "$work/warnings" ] && fail "man warns about $page: $(cat "$work/warnings")"
      # FILES names every file the program reads or writes. grep reads the text
      # from a here-string: piped from echo, which writes a line at a time, a
      # grep -q that stops at its match would end echo by SIGPIPE, and
      # pipefail would take that for a missing line.
      for heading in 'saldivo MASTERFILE TOKEN|saldivo STAMMDATENDATEI SCHLÜSSEL' \
                     'EXIT STATUS|EXIT-STATUS' 'BNWZW.TMP' 'BNWZW.ALT' 'BNWZW.LCK' 'BNV-' \
                     '~saldivo-satz' 'NAME\.~saldivo-XXXXXXXXXXXX' 'README\.md'; do
        grep -qE "$heading" <<< "$text" || fail "$page lacks '$heading'"
      done
    done
  else
    echo "man not found: manual pages not rendered"
  fi
  ;;
hardening)
  source=${2:?source folder}
  "$cmake" -S "$source" -B "$work/release" -DCMAKE_BUILD_TYPE=Release -DSALDIVO_TESTS=OFF > "$work/configure.log" \
    || { cat "$work/configure.log"; exit 1; }
  if ! grep -q 'hardened with the flags of dpkg-buildflags' "$work/configure.log"; then
    echo "Skipped: no dpkg-buildflags (dpkg-dev) to take Debian's hardening flags from"
    exit 77
  fi
  compile=$(cat "$work/release/CMakeFiles/saldivo.dir/flags.make")
  link=$(cat "$work/release/CMakeFiles/saldivo.dir/link.txt")
  for flag in -fstack-protector-strong -D_FORTIFY_SOURCE=2 -Werror=format-security; do
    grep -qe "$flag" <<< "$compile" || fail "the release build is compiled without $flag"
  done
  for flag in -Wl,-z,relro -Wl,-z,now; do
    grep -qe "$flag" <<< "$link" || fail "the release build is linked without $flag"
  done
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
  [ "$(field Section)" = office ] || fail "Section is '$(field Section)'"
  [ -n "$(field Maintainer)" ] || fail "no Maintainer"
  # English first, the German text beside it.
  description=$(field Description)
  [ "${description%%$'\n'*}" = 'carry-forward of health insurance contributions to Kassiro' ] \
    || fail "the Description's synopsis is '${description%%$'\n'*}'"
  [[ $description == *'Deutsch: Wechselt ein Betrieb'* ]] || fail "the Description has no German text"
  # Each dependency is a name, optionally with a version: the Qt libraries that
  # dpkg-shlibdeps found in the program, and what it loads at run time.
  depends=$(field Depends)
  for package in libqt6widgets6 libqt6printsupport6 libc6 libqt6svg6 qt6-translations-l10n fonts-liberation; do
    echo "$depends" | tr ',' '\n' | grep -qE "^ *$package( |\$)" || fail "Depends lacks $package: $depends"
  done

  dpkg-deb -c "$deb" > "$work/contents"
  for path in ./usr/bin/saldivo ./usr/share/applications/saldivo.desktop \
              ./usr/share/icons/hicolor/scalable/apps/saldivo.svg ./usr/share/doc/saldivo/copyright \
              ./usr/share/doc/saldivo/changelog.gz ./usr/share/doc/saldivo/README.md \
              ./usr/share/man/man1/saldivo.1.gz \
              ./usr/share/man/de/man1/saldivo.1.gz ./usr/share/lintian/overrides/saldivo; do
    grep -qE " $path\$" "$work/contents" || fail "the package lacks $path"
  done

  if command -v lintian > /dev/null; then
    # Information and pedantic tags may stay; the package ships an override,
    # with its reason, for the one warning it accepts. Lintian leaves a cache
    # of the ELF files it read (mldbm-elf-*) in its TMPDIR: that is the test's.
    mkdir "$work/lintian-tmp"
    TMPDIR="$work/lintian-tmp" lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 ||
      fail "lintian: $(cat "$work/lintian.log")"
    grep -E '^[EW]: ' "$work/lintian.log" && fail "lintian reports errors or warnings"
  else
    echo "lintian not found: package not checked by it"
  fi
  ;;
*)
  echo "unknown mode $mode"; exit 2 ;;
esac

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"
