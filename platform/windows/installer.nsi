; The Windows installer of the program, made by scripts/windows.sh with
; makensis: for the current user (no administrator needed) or, when it was
; started as administrator, for all users, chosen on its first page or with
; /CurrentUser or /AllUsers (/S installs silently). It never asks for
; elevation itself, and it starts the program at its end only when it runs
; as the user: an elevated installer would start it elevated, from a folder
; that may be the user's own. It installs only into an empty folder or one
; that holds this program already, so that it never overwrites, nor its
; uninstaller deletes, another program's files. It installs the program with Qt's libraries beside it, which a
; user may replace, a Start-menu entry and an uninstaller, and registers the
; program with Windows' list of installed programs. The uninstaller removes
; exactly the files the installer wrote, its entry and its registration.
;
; The uninstaller of an install for all users asks Windows for elevation
; (its manifest requires an administrator): Settings -> Apps starts it
; without, and it must remove files under Program Files and keys under
; HKLM. That of an install for the current user never asks. An uninstaller
; carries the manifest of the build that wrote it, so each is written by a
; build of its own (UNINSTALLER_LEVEL: user or admin, run once under Wine:
; it writes uninstall-<level>.exe beside itself and quits) and the installer
; carries both from UNINSTALLERS, its folder, and installs the one of its
; mode. An installer started elevated installs for all users unless told
; otherwise: an administrator's password typed for a user's install must
; not put the program in that administrator's profile.
;
; Defined by the caller: RELEASE (the include file that names the version and
; the installer's file name), ICON, SIZE_KB (the installed size), FILES (an
; include file that writes each file of the program), REMOVALS (its
; counterpart, which deletes each file and then each folder, deepest first)
; and OUTDIR, the installer's folder.

; A 64-bit installer, as the program is: 32-bit Windows refuses it itself.
Target amd64-unicode
SetCompressor /SOLID lzma

!define NAME "Zonivo Client"
!define PUBLISHER "Zonivo"
!define EXE "zonivo-client.exe"
!define REGISTRATION "Software\Microsoft\Windows\CurrentVersion\Uninstall\ZonivoClient"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${NAME}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${REGISTRATION}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_MUI
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
; The installer runs with the token it was started with: MultiUser's
; "Highest" would make Windows elevate it for an administrator, even for an
; install for the current user. All users are offered, and chosen first,
; when it was started elevated.
Name "${NAME}"
!include "${RELEASE}"
!ifdef UNINSTALLER_LEVEL
  RequestExecutionLevel ${UNINSTALLER_LEVEL}
  OutFile "${OUTDIR}/write-uninstaller-${UNINSTALLER_LEVEL}.exe"
!else
  RequestExecutionLevel user
  OutFile "${OUTDIR}/${SETUP_FILE}"
!endif
BrandingText "${NAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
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
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE RefuseAnotherProgramsFolder
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW OfferTheStartToTheUserOnly
!insertmacro MUI_PAGE_FINISH
!ifdef UNINSTALLER_LEVEL
  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES
!endif
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"
LangString FolderInUse ${LANG_SIMPCHINESE} "该文件夹已有其他文件。请选择一个空文件夹，或本程序已安装的文件夹。"
LangString FolderInUse ${LANG_ENGLISH} "This folder holds other files. Choose an empty folder, or the one this program is installed in."

; Whether $INSTDIR is missing, empty or holds this program: 1 or 0 on the
; stack.
Function FolderIsOurs
  Push $0
  Push $1
  Push $2
  StrCpy $0 1
  ${If} ${FileExists} "$INSTDIR\*.*"
  ${AndIfNot} ${FileExists} "$INSTDIR\${EXE}"
    FindFirst $1 $2 "$INSTDIR\*.*"
    ${DoWhile} $2 != ""
      ${If} $2 != "."
      ${AndIf} $2 != ".."
        StrCpy $0 0
      ${EndIf}
      FindNext $1 $2
    ${Loop}
    FindClose $1
  ${EndIf}
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

Function RefuseAnotherProgramsFolder
  Call FolderIsOurs
  Pop $0
  ${If} $0 == 0
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(FolderInUse)"
    Abort
  ${EndIf}
FunctionEnd

Function OfferTheStartToTheUserOnly
  ${If} $MultiUser.Privileges == "Admin"
  ${OrIf} $MultiUser.Privileges == "Power"
    SendMessage $mui.FinishPage.Run ${BM_SETCHECK} ${BST_UNCHECKED} 0
    ShowWindow $mui.FinishPage.Run ${SW_HIDE}
  ${EndIf}
FunctionEnd

!ifdef UNINSTALLER_LEVEL
; The build that writes the uninstaller: it writes it beside itself and quits.
Function .onInit
  WriteUninstaller "$EXEDIR\uninstall-${UNINSTALLER_LEVEL}.exe"
  Quit
FunctionEnd
!else
Function .onInit
  ; MultiUser puts its mode's folder in place of one given with /D.
  StrCpy $0 $INSTDIR
  !insertmacro MULTIUSER_INIT
  ${If} $0 != ""
    StrCpy $INSTDIR $0
  ${EndIf}
  ; A silent install into another program's folder ends with exit code 2.
  ${If} ${Silent}
    Call FolderIsOurs
    Pop $0
    ${If} $0 == 0
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${EndIf}
FunctionEnd
!endif

!ifdef UNINSTALLER_LEVEL
Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd
!endif

Section "${NAME}"
; The build that writes the uninstaller carries none of the program.
!ifndef UNINSTALLER_LEVEL
  SetOutPath "$INSTDIR"
  !include "${FILES}"
  SetOutPath "$INSTDIR"
  ${If} $MultiUser.InstallMode == "AllUsers"
    File "/oname=uninstall.exe" "${UNINSTALLERS}/uninstall-admin.exe"
  ${Else}
    File "/oname=uninstall.exe" "${UNINSTALLERS}/uninstall-user.exe"
  ${EndIf}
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
!endif
SectionEnd

!ifdef UNINSTALLER_LEVEL
Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  DeleteRegKey SHCTX "${REGISTRATION}"
  Delete "$INSTDIR\uninstall.exe"
  !include "${REMOVALS}"
  RMDir "$INSTDIR"
SectionEnd
!endif
