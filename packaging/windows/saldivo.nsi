; The setup program of Saldivo, built by scripts/build-windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0 -DSTAGE=<installed copy> -DICON=<saldivo.ico>
;            -DUNINSTALL_LIST=<Delete lines> -DSIZE_KB=<size> -DOUTFILE=<setup.exe>
;            [-DSIGN=scripts/windows-sign.sh] saldivo.nsi
; It installs the program for all users into Program Files and registers its
; uninstaller. Kassiro starts the program itself, so there is no Start menu
; entry. "setup.exe /S" installs silently; only an administrator may install.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Saldivo"
; The upgrade code of the Windows Installer package (packaging/windows/saldivo.wxs).
!define MSI_UPGRADE_CODE "{0EC4B5B6-A8A5-41E4-A961-E993397B0783}"

; With -DSIGN=<signing command>, the setup and the uninstaller it carries are
; signed as makensis writes them (the command signs nothing when no
; certificate is given).
!ifdef SIGN
  !finalize '"${SIGN}" "%1"' = 0
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

Name "Saldivo"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Saldivo"
RequestExecutionLevel admin
BrandingText "Saldivo ${VERSION}"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

; The version resource of the setup program (four numbers are required).
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "Saldivo"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "Saldivo ${VERSION} Setup"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "2026 Saldivo contributors"

Function .onInit
  SetRegView 64
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP "Saldivo kann nur ein Administrator installieren." /SD IDOK
    ; ERROR_ELEVATION_REQUIRED, for a silent install's caller
    SetErrorLevel 740
    Quit
  ${EndIf}
  ; The Windows Installer package and this setup exclude each other: both own
  ; the same folder, and removing one would take the files of the other while
  ; its entry under installed apps stayed. The package is found by its upgrade
  ; code, which every version of it keeps.
  System::Call 'msi::MsiEnumRelatedProductsW(w "${MSI_UPGRADE_CODE}", i 0, i 0, w .r1) i .r0'
  ${If} $0 == 0
    MessageBox MB_ICONSTOP "Saldivo ist bereits als Windows-Installer-Paket (MSI) installiert. Entfernen Sie es zuerst unter Einstellungen > Apps > Installierte Apps oder mit dem Befehl msiexec /x $1 und starten Sie dann dieses Setup erneut." /SD IDOK
    ; ERROR_PRODUCT_VERSION: another version of this product is installed
    SetErrorLevel 1638
    Quit
  ${EndIf}
  ; A new version goes where the old one is.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
FunctionEnd

Section
  ; An installed version is removed first, by its own uninstaller run
  ; silently in place ("_?=" keeps it from copying itself away, so the setup
  ; waits for it): it removes exactly the files that version put there, so
  ; none that this version no longer ships stays behind. What others put into
  ; the folder stays, as on uninstall.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Entferne die installierte Version aus $0"
    ClearErrors
    ExecWait '"$0\uninstall.exe" /S _?=$0' $1
    ${If} ${Errors}
    ${OrIf} $1 != 0
      MessageBox MB_ICONSTOP "Die installierte Version von Saldivo in $0 ließ sich nicht entfernen. Entfernen Sie sie unter Einstellungen > Apps > Installierte Apps und starten Sie dann dieses Setup erneut." /SD IDOK
      ; ERROR_INSTALL_FAILURE
      SetErrorLevel 1603
      Quit
    ${EndIf}
    ; Run in place, the uninstaller cannot remove itself nor so its folder.
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Saldivo"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Saldivo contributors"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\saldivo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; Removes only what the setup put there: the folder may hold what others put in it.
Section Uninstall
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
