; The Windows installer (makensis, Debian's nsis): installs for the player
; alone, without administrator rights, under %LOCALAPPDATA%\Programs, with a
; Start menu entry for the program and the guide, an uninstaller, and
; Padwright in the "Open with" list of .json files (never their default
; program). Defines from scripts/windows.sh: VERSION, FOLDER (the files to
; install), ICON, OUTFILE.
; A 64-bit installer for the 64-bit program (and wine64 runs it).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Padwright"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Padwright"
!define PROGID "Padwright.Profile"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Padwright"
InstallDirRegKey HKCU "Software\Padwright" "InstallFolder"
ShowInstDetails nevershow
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "Padwright installer"
VIAddVersionKey "CompanyName" "Padwright developers"
VIAddVersionKey "LegalCopyright" "Padwright developers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Padwright"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${FOLDER}/*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKCU "Software\Padwright" "InstallFolder" "$INSTDIR"

  CreateDirectory "$SMPROGRAMS\Padwright"
  CreateShortcut "$SMPROGRAMS\Padwright\Padwright.lnk" "$INSTDIR\padwright.exe" "" "$INSTDIR\padwright.exe" 0
  CreateShortcut "$SMPROGRAMS\Padwright\Padwright Guide.lnk" "$INSTDIR\guide.html"

  ; "Open with" for profiles: the program and a type of its own among the
  ; .json file's choices; the .json default stays whatever it was.
  WriteRegStr HKCU "Software\Classes\Applications\padwright.exe" "FriendlyAppName" "Padwright"
  WriteRegStr HKCU "Software\Classes\Applications\padwright.exe\SupportedTypes" ".json" ""
  WriteRegStr HKCU "Software\Classes\Applications\padwright.exe\shell\open\command" "" '"$INSTDIR\padwright.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Padwright profile"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\padwright.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\padwright.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\.json\OpenWithProgids" "${PROGID}" ""

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Padwright"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Padwright developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\padwright.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  ; Only what the installer put there; the player's profiles and the
  ; recovery copies under %LOCALAPPDATA%\Padwright stay.
  RMDir /r "$INSTDIR\platforms"
  RMDir /r "$INSTDIR\imageformats"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\padwright.exe"
  Delete "$INSTDIR\guide.html"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Padwright\Padwright.lnk"
  Delete "$SMPROGRAMS\Padwright\Padwright Guide.lnk"
  RMDir "$SMPROGRAMS\Padwright"
  DeleteRegValue HKCU "Software\Classes\.json\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.json\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.json"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegKey HKCU "Software\Classes\Applications\padwright.exe"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Padwright"
SectionEnd
