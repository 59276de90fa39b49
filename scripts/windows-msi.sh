# The Windows Installer package (MSI) beside the setup, for offices that
# deploy software by group policy or device management. Sourced by
# scripts/build-windows.sh, whose log, start_xvfb and $build it uses.
#
#   pack_msi VERSION STAGE MSI  packs the installed copy STAGE into MSI with wixl
#   check_msi                   tries the build's MSI under Wine: a silent
#                               upgrade from a package of a lower version and
#                               from a rebuilt one of the same version, the
#                               installed program started, silent removal
#   run_installed_saldivo       starts the installed saldivo.exe without
#                               arguments and closes its refusal with Enter
#
# The package is built from packaging/windows/saldivo.wxs and a component
# list that wixl-heat writes from STAGE, so it holds exactly what the zip and
# the setup hold.

msi_wxs="$here/packaging/windows/saldivo.wxs"
msi_wineprefix="$build/wineprefix-msi"
msi_uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

pack_msi() {
  local version="$1" stage="$2" msi="$3" work icon
  work="$(dirname "$stage")"
  # wixl looks for the files it packs relative to the folder it runs in.
  icon="$(realpath --relative-to="$work" "$build/packaging/windows/saldivo.ico")"
  (cd "$work" && find "$(basename "$stage")" -type f | LC_ALL=C sort |
     wixl-heat --prefix "$(basename "$stage")/" --var var.Stage --component-group Files \
       --directory-ref INSTALLDIR --win64 | remove_folders_on_uninstall > files.wxs)
  rm -f "$msi"
  (cd "$work" && wixl -a x64 -D Version="$version" -D Stage="$(basename "$stage")" -D Icon="$icon" \
     -D Win64=yes "$msi_wxs" files.wxs -o "$msi")
  replace_same_version "$msi"
  "$here/scripts/windows-sign.sh" "$msi"
}

# Windows Installer removes on uninstall only the folders that hold a
# component, so a folder that holds only folders (plugins) could stay behind:
# every folder gets a component of its own that removes it once it is empty.
# Its GUID is made from the folder's path, so that the same folder keeps its
# component from one version to the next (wixl-heat's folder ids are random).
remove_folders_on_uninstall() {
  awk '
    /<Directory / { name = $0; sub(/.*Name="/, "", name); sub(/".*/, "", name); path[++depth] = name }
    /<\/Directory>/ { depth-- }
    /<Directory / && name != "." {
      print
      id = $0; sub(/.*<Directory Id="/, "", id); sub(/".*/, "", id)
      folders[++n] = id
      relative = path[1]; for (i = 2; i <= depth; i++) relative = relative "/" path[i]
      command = "printf %s \"saldivo folder " relative "\" | md5sum"
      command | getline hash; close(command)
      guid = substr(hash, 1, 8) "-" substr(hash, 9, 4) "-" substr(hash, 13, 4) "-" substr(hash, 17, 4) "-" substr(hash, 21, 12)
      printf "<Component Win64=\"$(var.Win64)\" Id=\"rm%s\" Guid=\"%s\"><RemoveFolder Id=\"rmf%s\" On=\"uninstall\"/></Component>\n", id, guid, id
      next
    }
    /<ComponentGroup Id="Files">/ {
      print
      for (i = 1; i <= n; i++) printf "<ComponentRef Id=\"rm%s\"/>\n", folders[i]
      next
    }
    { print }'
}

# Every build gets a product code of its own, and wixl's major upgrade only
# removes lower versions: a rebuilt package of the same version would be
# installed beside the one already there, two "Saldivo" under installed apps
# sharing one folder. Taking the version itself into the upgrade's range
# (attribute 512, the upper version included) makes it replace it instead.
replace_same_version() {
  local msi="$1" code max attributes
  read -r code max attributes < <(msiinfo export "$msi" Upgrade | tr -d '\r' |
    awk -F'\t' '$7 == "WIX_UPGRADE_DETECTED" { print $1, $3, $5 }') || true
  [ -n "$code" ] && [ -n "$max" ] || { echo "$msi has no upgrade row for older versions" >&2; exit 1; }
  msibuild "$msi" \
    -q "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'" \
    -q "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
        VALUES ('$code', '$max', $((attributes | 512)), 'WIX_UPGRADE_DETECTED')"
}

# The products named Saldivo under installed apps, as "version product-key"
# lines (MSI products register under their product code).
installed_saldivos() {
  run_wine reg query "$msi_uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
    /^HKEY_/ { key = $0; sub(/.*\\/, "", key); name = ""; version = "" }
    $1 == "DisplayName" { name = substr($0, index($0, "REG_SZ") + 6); gsub(/^[ \t]+/, "", name) }
    $1 == "DisplayVersion" { version = $3 }
    name == "Saldivo" && version != "" { print version, key; name = "" }'
}

expect_installed() {
  local expected="$1" what="$2" found
  found="$(installed_saldivos | cut -d' ' -f1 | sort | tr '\n' ' ')"
  [ "$found" = "$expected" ] ||
    { echo "$what: installed apps list Saldivo versions \"$found\", expected \"$expected\"" >&2; exit 1; }
}

msiexec_quiet() {
  run_wine msiexec "$@" /qn || { echo "msiexec $* /qn failed" >&2; exit 1; }
  wineserver -w
}

run_installed_saldivo() {
  local pid window
  log "Starting the installed saldivo.exe"
  run_wine "C:\\Program Files\\Saldivo\\saldivo.exe" &
  pid=$!
  window="$(timeout 120 xdotool search --sync --onlyvisible --name 'Saldivo' | head -n1)" || true
  [ -n "$window" ] || { kill "$pid" 2>/dev/null; echo "the installed saldivo.exe showed no window" >&2; exit 1; }
  log "It shows \"$(xdotool getwindowname "$window")\"; closing it with Enter"
  xdotool windowactivate --sync "$window" key Return 2>/dev/null || xdotool key --window "$window" Return
  timeout 60 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "saldivo.exe did not end after its refusal" >&2; exit 1; }
}

# The lower version the upgrade starts from: the same files under 0.0.1.
msi_lower_version() {
  local version="$1"
  dpkg --compare-versions 0.0.1 lt "$version" ||
    { echo "version $version leaves no lower one to try the upgrade from" >&2; exit 1; }
  echo 0.0.1
}

check_msi() {
  local version stage msi lower rebuilt installed
  version="$(project_version)"
  stage="$build/package/saldivo-$version-win64"
  msi="$build/saldivo-$version-win64.msi"
  lower="$build/package/saldivo-$(msi_lower_version "$version")-win64.msi"
  rebuilt="$build/package/saldivo-$version-win64-rebuilt.msi"
  installed="$msi_wineprefix/drive_c/Program Files/Saldivo"
  pack_msi "$(msi_lower_version "$version")" "$stage" "$lower"
  pack_msi "$version" "$stage" "$rebuilt"
  export WINEPREFIX="$msi_wineprefix" WINEDEBUG=-all
  rm -rf "$WINEPREFIX"
  [ -n "${DISPLAY:-}" ] || start_xvfb
  run_wine wineboot --init >/dev/null 2>&1
  log "Installing $(basename "$lower") silently under Wine"
  msiexec_quiet /i "$(winepath_of "$lower")"
  expect_installed "$(msi_lower_version "$version") " "after installing $(basename "$lower")"
  log "Upgrading to $(basename "$msi") silently"
  msiexec_quiet /i "$(winepath_of "$msi")"
  expect_installed "$version " "after the upgrade"
  log "Installing a rebuilt package of the same version over it"
  msiexec_quiet /i "$(winepath_of "$rebuilt")"
  expect_installed "$version " "after the rebuilt package"
  [ -f "$installed/saldivo.exe" ] || { echo "the MSI did not install $installed/saldivo.exe" >&2; exit 1; }
  "$here/scripts/windows-sign.sh" --verify "$msi" "$installed/saldivo.exe"
  if find "$WINEPREFIX/drive_c" -ipath '*start menu*' -iname '*saldivo*' | grep -q .; then
    echo "the MSI made a Start menu entry" >&2; exit 1
  fi
  run_installed_saldivo
  log "Removing it silently"
  msiexec_quiet /x "$(winepath_of "$rebuilt")"
  expect_installed "" "after the removal"
  [ ! -e "$installed" ] || { echo "the removal left $installed" >&2; find "$installed" >&2; exit 1; }
  log "MSI checked: silent install, upgrades, start, silent removal"
}

# A Linux path as Windows programs under Wine name it (drive Z: is /).
winepath_of() {
  printf 'Z:%s' "${1//\//\\}"
}
