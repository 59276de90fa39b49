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
  german_template "$msi"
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

# The summary information names the package's platform and language
# ("Template"); wixl always writes English (1033) there, where the package's
# texts and its ProductLanguage are German. Title, author and package code
# stay as wixl wrote them.
german_template() {
  local msi="$1" subject author code
  subject="$(msiinfo suminfo "$msi" | sed -n 's/^Subject: //p')"
  author="$(msiinfo suminfo "$msi" | sed -n 's/^Author: //p')"
  code="$(msiinfo suminfo "$msi" | sed -n 's/^Revision number (UUID): //p')"
  [ -n "$code" ] || { echo "$msi has no package code" >&2; exit 1; }
  msibuild "$msi" -s "$subject" "$author" "x64;1031" "$code"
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
  local version stage msi lower rebuilt installed resource_strings company
  version="$(project_version)"
  stage="$build/package/saldivo-$version-win64"
  msi="$build/saldivo-$version-win64.msi"
  lower="$build/package/saldivo-$(msi_lower_version "$version")-win64.msi"
  rebuilt="$build/package/saldivo-$version-win64-rebuilt.msi"
  installed="$msi_wineprefix/drive_c/Program Files/Saldivo"
  pack_msi "$(msi_lower_version "$version")" "$stage" "$lower"
  pack_msi "$version" "$stage" "$rebuilt"
  check_msi_tables "$msi"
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
  # Explorer's properties name the program's maker from its version resource
  # (whose strings are UTF-16: each key, then its value).
  resource_strings="$(strings -el "$installed/saldivo.exe")"
  company="$(awk 'previous == "CompanyName" { print; exit } { previous = $0 }' <<< "$resource_strings")"
  [ "$company" = "Saldivo contributors" ] ||
    { echo "the version resource of saldivo.exe names the maker \"$company\"" >&2; exit 1; }
  "$here/scripts/windows-sign.sh" --verify "$msi"
  verify_program_files "$installed" "the MSI's installation"
  if find "$WINEPREFIX/drive_c" -ipath '*start menu*' -iname '*saldivo*' | grep -q .; then
    echo "the MSI made a Start menu entry" >&2; exit 1
  fi
  log "Trying the setup over it silently: it must refuse and change nothing"
  refused_over "the setup over the MSI" "$installed" run_wine "$build/saldivo-$version-win64-setup.exe" /S
  run_installed_saldivo
  log "Removing it silently"
  msiexec_quiet /x "$(winepath_of "$rebuilt")"
  expect_installed "" "after the removal"
  [ ! -e "$installed" ] || { echo "the removal left $installed" >&2; find "$installed" >&2; exit 1; }
  check_msi_install_folder "$msi" "$rebuilt"
  log "MSI checked: silent install, upgrades, start, silent removal, a folder of the administrator's$(signing_note)"
}

# The package as its tables say: upper-case GUIDs (Windows Installer
# compares them as text), no repair, the German template.
check_msi_tables() {
  local msi="$1" properties template lower
  properties="$(msiinfo export "$msi" Property | tr -d '\r')"
  expect_line "$properties" $'UpgradeCode\t{0EC4B5B6-A8A5-41E4-A961-E993397B0783}' "the Property table"
  expect_line "$properties" $'ARPNOREPAIR\t1' "the Property table"
  expect_line "$properties" $'ARPNOMODIFY\t1' "the Property table"
  expect_line "$properties" $'ProductLanguage\t1031' "the Property table"
  grep -Eq $'^ProductCode\t\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$' <<< "$properties" ||
    { echo "the product code is no upper-case GUID: $properties" >&2; exit 1; }
  template="$(msiinfo suminfo "$msi" | tr -d '\r' | sed -n 's/^Template: //p')"
  [ "$template" = "x64;1031" ] || { echo "the summary's template is \"$template\", expected x64;1031" >&2; exit 1; }
  lower="$(msiinfo export "$msi" Component | tr -d '\r' | awk -F'\t' 'NR > 3 && $2 ~ /[a-f]/')"
  [ -z "$lower" ] || { echo "component GUIDs in lower case: $lower" >&2; exit 1; }
}

expect_line() {
  grep -Fxq -- "$2" <<< "$1" || { echo "$3 lacks the line \"$2\":" >&2; echo "$1" >&2; exit 1; }
}

# The value NAME under the registry KEY, as reg query prints it.
registry_value() {
  { run_wine reg query "$1" /v "$2" 2>/dev/null || true; } | tr -d '\r' |
    awk -v name="$2" '$1 == name { sub(/^[ \t]*[^ \t]+[ \t]+REG_[A-Z_]+[ \t]+/, ""); print }'
}

# Installed into a folder the administrator names, the package keeps it:
# the uninstall entry's InstallLocation names it, an upgrade without
# INSTALLDIR stays there, and the removal finds and removes it.
check_msi_install_folder() {
  local msi="$1" rebuilt="$2" apps="$msi_wineprefix/drive_c/Apps" product location
  log "Installing $(basename "$msi") with INSTALLDIR=C:\\Apps\\Saldivo"
  msiexec_quiet /i "$(winepath_of "$msi")" 'INSTALLDIR=C:\Apps\Saldivo'
  [ -f "$apps/Saldivo/saldivo.exe" ] || { echo "INSTALLDIR: nothing installed in $apps/Saldivo" >&2; exit 1; }
  product="$(installed_saldivos | cut -d' ' -f2)"
  location="$(registry_value "$msi_uninstall_key\\$product" InstallLocation)"
  [ "$location" = 'C:\Apps\Saldivo\' ] ||
    { echo "InstallLocation of $product is \"$location\", expected C:\\Apps\\Saldivo\\" >&2; exit 1; }
  log "Upgrading it with $(basename "$rebuilt") without INSTALLDIR"
  msiexec_quiet /i "$(winepath_of "$rebuilt")"
  expect_installed "$(project_version) " "after the upgrade in C:\\Apps\\Saldivo"
  [ -f "$apps/Saldivo/saldivo.exe" ] || { echo "the upgrade left $apps/Saldivo without saldivo.exe" >&2; exit 1; }
  [ ! -e "$msi_wineprefix/drive_c/Program Files/Saldivo" ] ||
    { echo "the upgrade installed into Program Files, not into C:\\Apps\\Saldivo" >&2; exit 1; }
  log "Removing it silently"
  msiexec_quiet /x "$(winepath_of "$rebuilt")"
  expect_installed "" "after the removal from C:\\Apps\\Saldivo"
  [ ! -e "$apps/Saldivo" ] || { echo "the removal left $apps/Saldivo" >&2; find "$apps/Saldivo" >&2; exit 1; }
  [ -z "$(registry_value 'HKLM\Software\Saldivo' InstallDir)" ] ||
    { echo "the removal left the remembered folder in HKLM\\Software\\Saldivo" >&2; exit 1; }
}

# What an installation is: the files of its folder with their checksums, the
# entries under installed apps with their values, the folder the MSI keeps
# (a key that is not there is part of the state, not a failure).
installation_state() {
  (cd "$1" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k 2)
  { run_wine reg query "$msi_uninstall_key" /s 2>/dev/null || echo "no $msi_uninstall_key"; } | tr -d '\r'
  { run_wine reg query 'HKLM\Software\Saldivo' /s 2>/dev/null || echo 'no HKLM\Software\Saldivo'; } | tr -d '\r'
}

# refused_over WHAT FOLDER COMMAND...: the installation in FOLDER is there;
# COMMAND, a silent install of the other kind of package, must fail and
# leave the installation as it was.
refused_over() {
  local what="$1" folder="$2" before after status=0
  shift 2
  before="$(installation_state "$folder")"
  "$@" || status=$?
  wineserver -w
  [ "$status" -ne 0 ] || { echo "$what: the silent install ended with exit code 0" >&2; exit 1; }
  after="$(installation_state "$folder")"
  [ "$before" = "$after" ] ||
    { echo "$what changed the installation:" >&2; diff <(echo "$before") <(echo "$after") >&2; exit 1; }
  log "$what refused with exit code $status and changed nothing"
}

# A Linux path as Windows programs under Wine name it (drive Z: is /).
winepath_of() {
  printf 'Z:%s' "${1//\//\\}"
}
