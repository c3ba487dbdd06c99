; The Windows installer of もじつぎ (Yorvex), built by tools/build-windows.sh:
;
;   makensis -DSTAGE=FOLDER -DPACKAGE=FOLDER -DOUTDIR=FOLDER
;            -DVERSION=... -DPUBLISHER=... -DPRODUCT=... -DCOPYRIGHT=... yorvex.nsi
;
; STAGE holds the files to install; PACKAGE holds files.nsh, which lists them
; (the macro YORVEX_FILES), and licence.txt, the text of the licence page.
; The version and the names are the program's version record, which the
; script takes from the Windows build folder (packaging/version.sh).
; The installer is named Yorvex-VERSION-setup.exe and written into OUTDIR.
;
; With administrator rights it installs for all users into Program Files;
; without them, or with /CurrentUser, for the current user only under the
; user's local programs folder. /S installs silently, /Desktop adds the
; desktop shortcut to a silent install. The uninstaller takes /S as well.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true
ManifestSupportedOS all

!ifndef STAGE | PACKAGE | OUTDIR | VERSION | PUBLISHER | PRODUCT | COPYRIGHT
  !error "define STAGE, PACKAGE, OUTDIR, VERSION, PUBLISHER, PRODUCT and COPYRIGHT (see the head of this file)"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Yorvex"
!define SHORTCUT "もじつぎ.lnk"
; The teacher's window, offered in Explorer's "Open with" for the sheets.
!define TEACHER_SHORTCUT "もじつぎ 単語リスト.lnk"
!define TEACHER_EXE "yorvex-teacher.exe"
!define TEACHER_APP_KEY "Software\Classes\Applications\${TEACHER_EXE}"

Name "$(YorvexName)"
BrandingText "${PRODUCT} ${VERSION}"
OutFile "${OUTDIR}/Yorvex-${VERSION}-setup.exe"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COPYRIGHT}"

; --- all users or the current user ---------------------------------------------
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "Yorvex"
; An upgrade goes where the installed copy is, in the same mode.
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INIT_TEXT_ADMINREQUIRED "$(YorvexAdminRequired)"
!define MULTIUSER_INIT_TEXT_POWERREQUIRED "$(YorvexAdminRequired)"
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "$(YorvexAllUsersNotPossible)"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

; --- pages -------------------------------------------------------------------
!define MUI_ICON "${__FILEDIR__}/../../res/yorvex.ico"
!define MUI_UNICON "${NSISDIR}/Contrib/Graphics/Icons/modern-uninstall.ico"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC

!insertmacro MUI_PAGE_LICENSE "${PACKAGE}/licence.txt"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for systems whose language is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString YorvexName ${LANG_ENGLISH} "Mojitsugi (Yorvex)"
LangString YorvexName ${LANG_JAPANESE} "もじつぎ"
LangString YorvexProgram ${LANG_ENGLISH} "Mojitsugi"
LangString YorvexProgram ${LANG_JAPANESE} "もじつぎ"
LangString YorvexProgramText ${LANG_ENGLISH} "The game, its word list, the teacher's word-list window and their Start-menu shortcuts."
LangString YorvexProgramText ${LANG_JAPANESE} "ゲーム本体、単語リスト、先生用の「もじつぎ 単語リスト」、スタート メニューのショートカット。"
LangString YorvexDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString YorvexDesktop ${LANG_JAPANESE} "デスクトップのショートカット"
LangString YorvexDesktopText ${LANG_ENGLISH} "A shortcut to the game on the desktop."
LangString YorvexDesktopText ${LANG_JAPANESE} "デスクトップにゲームのショートカットを作ります。"
LangString YorvexAdminRequired ${LANG_ENGLISH} "This needs administrator rights."
LangString YorvexAdminRequired ${LANG_JAPANESE} "管理者の権限が必要です。"
LangString YorvexAllUsersNotPossible ${LANG_ENGLISH} "Your account may not install $(^Name) for all users of this computer."
LangString YorvexAllUsersNotPossible ${LANG_JAPANESE} "このアカウントでは、このコンピューターのすべてのユーザーに $(^Name) をインストールできません。"

; --- what is installed -------------------------------------------------------
!include "${PACKAGE}/files.nsh"

!macro InstallFile NAME
  File "${STAGE}/${NAME}"
!macroend

!macro RemoveFile NAME
  Delete "$INSTDIR\${NAME}"
!macroend

; A sheet type the teacher's window opens: listed under the program and in
; the type's own "Open with" list, without taking the type from Excel.
!macro TeacherSheetType EXT
  WriteRegStr SHCTX "${TEACHER_APP_KEY}\SupportedTypes" "${EXT}" ""
  WriteRegStr SHCTX "Software\Classes\${EXT}\OpenWithList\${TEACHER_EXE}" "" ""
!macroend
!macro un.TeacherSheetType EXT
  DeleteRegKey SHCTX "Software\Classes\${EXT}\OpenWithList\${TEACHER_EXE}"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}\OpenWithList"
  DeleteRegKey /ifempty SHCTX "Software\Classes\${EXT}"
!macroend

Section "!$(YorvexProgram)" SecProgram
  SectionIn RO
  ; The output folder is also the shortcuts' working folder: the program
  ; reads aaa.dat from the folder it is started in.
  SetOutPath "$INSTDIR"
  !insertmacro YORVEX_FILES InstallFile
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\Yorvex.exe" "" "$INSTDIR\Yorvex.exe" 0
  ; The game's icon: the teacher's window carries it, but has no icon resource.
  CreateShortCut "$SMPROGRAMS\${TEACHER_SHORTCUT}" "$INSTDIR\${TEACHER_EXE}" "" "$INSTDIR\Yorvex.exe" 0
  WriteRegStr SHCTX "${TEACHER_APP_KEY}" "FriendlyAppName" "もじつぎ 単語リスト"
  WriteRegStr SHCTX "${TEACHER_APP_KEY}\shell\open\command" "" '"$INSTDIR\${TEACHER_EXE}" "%1"'
  !insertmacro TeacherSheetType ".csv"
  !insertmacro TeacherSheetType ".tsv"
  !insertmacro TeacherSheetType ".xlsx"
  !insertmacro TeacherSheetType ".ods"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "もじつぎ (Yorvex)"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Yorvex.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "$(YorvexDesktop)" SecDesktop
  SetOutPath "$INSTDIR"
  CreateShortCut "$DESKTOP\${SHORTCUT}" "$INSTDIR\Yorvex.exe" "" "$INSTDIR\Yorvex.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(YorvexProgramText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecDesktop} "$(YorvexDesktopText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
  !insertmacro MULTIUSER_INIT
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/Desktop" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${SecDesktop} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

; --- uninstalling ------------------------------------------------------------
; Only what the installer made: the listed files, the uninstaller, the
; shortcuts, the teacher's "Open with" keys and the uninstall key. The lists
; a teacher saved are the user's, under %APPDATA%, and stay. The folder goes only when it is empty, so
; that files of the user's own stay.
Section "Uninstall"
  !insertmacro YORVEX_FILES RemoveFile
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$SMPROGRAMS\${TEACHER_SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  DeleteRegKey SHCTX "${TEACHER_APP_KEY}"
  !insertmacro un.TeacherSheetType ".csv"
  !insertmacro un.TeacherSheetType ".tsv"
  !insertmacro un.TeacherSheetType ".xlsx"
  !insertmacro un.TeacherSheetType ".ods"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd
