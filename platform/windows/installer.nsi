; The Windows installer of the program, made by scripts/windows.sh with
; makensis: for the current user (no administrator needed) or for all users,
; chosen on its first page or with /CurrentUser or /AllUsers (/S installs
; silently). It installs the program with Qt's libraries beside it, which a
; user may replace, a Start-menu entry and an uninstaller, and registers the
; program with Windows' list of installed programs. The uninstaller removes
; exactly the files the installer wrote, its entry and its registration.
;
; Defined by the caller: VERSION, ICON, SIZE_KB (the installed size), FILES
; (an include file that writes each file of the program), REMOVALS (its
; counterpart, which deletes each file and then each folder, deepest first)
; and OUTFILE.

; A 64-bit installer, as the program is: 32-bit Windows refuses it itself.
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Zonivo Client"
!define PUBLISHER "Zonivo"
!define EXE "zonivo-client.exe"
!define REGISTRATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZonivoClient"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${REGISTRATION}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "${NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${NAME} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "2026 Zonivo"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "${NAME}"
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr SHCTX "${REGISTRATION}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${REGISTRATION}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${REGISTRATION}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${REGISTRATION}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${REGISTRATION}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${REGISTRATION}" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${REGISTRATION}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${REGISTRATION}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${REGISTRATION}" "NoModify" 1
  WriteRegDWORD SHCTX "${REGISTRATION}" "NoRepair" 1
  WriteRegDWORD SHCTX "${REGISTRATION}" "EstimatedSize" "${SIZE_KB}"
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  DeleteRegKey SHCTX "${REGISTRATION}"
  Delete "$INSTDIR\uninstall.exe"
  !include "${REMOVALS}"
  RMDir "$INSTDIR"
SectionEnd
