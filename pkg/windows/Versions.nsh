; Which version may be installed over which: never an older one over a
; newer. Included by NSIS.template.in among the steps before installing.

; Refuses an installation over a newer version: the one whose files are in
; the folder, or in the folder the entry names.
Function RefuseOverNewerVersion
    Push "$INSTDIR"
    Call InstalledVersionIn
    Pop $R0
    ReadRegStr $R1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R1 != ""
        Push "$R1"
        Call InstalledVersionIn
        Pop $R1
    ${EndIf}
    ${ForEach} $R2 0 1 + 1
        ${If} $R2 = 1
            StrCpy $R0 $R1
        ${EndIf}
        ${If} $R0 != ""
            ; 2023.10 is newer than 2023.7: numbers, part by part.
            ${VersionCompare} $R0 "${VERSION}" $R3
            ${If} $R3 = 1
                !insertmacro Refuse "Zainstalowana jest już nowsza wersja ${DISPLAY_NAME}: $R0.$\n$\nWersji ${VERSION} nie można zainstalować na nowszej. Aby do niej wrócić, odinstaluj najpierw wersję $R0." ${EXIT_NEWER_INSTALLED}
            ${EndIf}
        ${EndIf}
    ${Next}
FunctionEnd
