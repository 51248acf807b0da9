; The program's entries: its entry among the installed programs and its
; Start-menu entry. Included by NSIS.template.in, which defines their names
; and values (UNINSTALL_KEY, START_MENU_ENTRY, PUBLISHER, URL_INFO_ABOUT).

; The entry among the installed programs, then the Start-menu entry (written
; aside, then put in place by one rename, so there is always a whole one).
; The entry's version first (an upgrade has written it during the swap
; already): the Start-menu entry names the same path for every version, but
; the version must follow the files, and creating a shortcut loads COM, tens
; of milliseconds under Wine in which a stop would have left the new files
; under the old version.
Function WriteEntries
    ; SHCTX: HKLM for every user, HKCU for this user alone.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$\"$INSTDIR\${PROGRAM}$\",0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${URL_INFO_ABOUT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ; In kilobytes, as the list of installed programs shows it.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
    ; Started from here, the program runs in its own folder (the entry's
    ; working folder is the current one), and writes its order document
    ; into the user's Documents folder.
    SetOutPath "$INSTDIR"
    CreateShortCut "${START_MENU_ENTRY}.nowy" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
    ; MOVEFILE_REPLACE_EXISTING
    System::Call 'kernel32::MoveFileExW(w "${START_MENU_ENTRY}.nowy", w "${START_MENU_ENTRY}", i 1) i'
    SetOutPath "$TEMP"
FunctionEnd
