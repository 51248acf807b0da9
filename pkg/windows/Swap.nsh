; The new version's way into the program's folder: the work folders of
; this run, and what a refused step undoes so that the installed version
; stays whole. Included by NSIS.template.in before the installation's
; section, which takes these steps.

; The work folders of this run: the new version unpacked, and the
; installed one once moved aside.
Var Unpacked
Var Replaced
; The entry's version before the swap, and whether the swap has turned it
; to the new one yet (SwapRefused turns it back).
Var VersionBeforeSwap
Var EntryTurned
; An installation of the program in another folder, which this one replaces.
Var PreviousFolder

; Undoes a swap that failed half-way (the first rename done, the second
; refused) or before it (the mark not written, the first rename refused),
; and says so.
Function SwapRefused
    ${IfNot} ${FileExists} "$INSTDIR\*.*"
        !insertmacro MoveDurably "$Replaced" "$INSTDIR"
    ${EndIf}
    Delete "$INSTDIR\${WORK_MARK}"
    ${If} $EntryTurned == 1
        ${If} $VersionBeforeSwap != ""
            WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" $VersionBeforeSwap
        ${Else}
            DeleteRegValue SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
            DeleteRegKey /ifempty SHCTX "${UNINSTALL_KEY}"
        ${EndIf}
    ${EndIf}
    RMDir /r "$Unpacked"
    !insertmacro Refuse "Nie udało się zastąpić poprzedniej wersji programu w folderze $INSTDIR (jest w użyciu albo system odmówił dostępu). Instalacja została przerwana, poprzednia wersja została." ${EXIT_OLD_VERSION_STAYED}
FunctionEnd

; Nothing of the program may be written over: a file of one of its names in
; a folder of other files is someone else's.
Function RefuseIfAProgramNameIsTaken
    StrCpy $FromFolder "$Unpacked"
    StrCpy $IntoFolder "$INSTDIR"
    StrCpy $MoveMode "count"
    Call MoveFilesInto
    ${If} $LeftAsTaken > 0
        RMDir /r "$Unpacked"
        !insertmacro Refuse "W folderze $INSTDIR jest już plik $FirstTaken, którego nie zainstalował ten instalator.$\n$\nWybierz inny folder albo usuń z niego ten plik. Nic nie zostało zmienione." ${EXIT_FOLDER_TAKEN}
    ${EndIf}
FunctionEnd
