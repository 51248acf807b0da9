; The work a stopped run left beside the program's folder (a swap cut
; between its renames, a half-unpacked new version, a replaced version not
; yet cleared), finished or undone by the next run of the installer or of
; the uninstaller before anything else. Included by NSIS.template.in after
; FolderWork.nsh and Refusals.nsh, whose macros and variables it uses; the
; template inserts InterruptedWork for the installer ("") and the
; uninstaller ("un.").

; What an interrupted installation left beside $INSTDIR, finished or undone.
; Each leaves in $0 the folder whose work could not be finished, "" when
; all is done.
!macro InterruptedWork UN
    ; The entry's version as the files in the program's folder have it,
    ; after work that changed which version is there.
    Function ${UN}EntryFollowsTheFolder
        ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
        ${If} $0 != ""
            Push "$INSTDIR"
            Call ${UN}InstalledVersionIn
            Pop $0
            ${If} $0 != ""
                WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "$0"
            ${EndIf}
        ${EndIf}
    FunctionEnd

    ; The replaced version in the work folder on the stack: its files
    ; removed by its own uninstaller (run in place and waited for), then
    ; what is left, the user's, back into the program's folder, each file
    ; to its place. The folder goes when it is empty; it stays, marked,
    ; when the uninstaller or a move was refused, for the next run to
    ; finish. A file of the user's whose place the new version's own file
    ; has taken stays there too, the folder then unmarked: the user's.
    Function ${UN}ClearReplacedVersion
        Exch $R2
        StrCpy $0 ""
        ${If} ${FileExists} "$R2\${UNINSTALLER}"
            DetailPrint "Usuwanie poprzedniej wersji z folderu $R2"
            ClearErrors
            ExecWait '"$R2\${UNINSTALLER}" /S /OnlyFiles /$MultiUser.InstallMode _?=$R2' $1
            ${If} ${Errors}
            ${OrIf} $1 != 0
                DetailPrint "Deinstalator poprzedniej wersji odmówił (kod $1)"
                StrCpy $0 "$R2"
            ${Else}
                Delete "$R2\${UNINSTALLER}"
            ${EndIf}
        ${EndIf}
        ${If} $0 == ""
            StrCpy $FromFolder "$R2"
            StrCpy $IntoFolder "$INSTDIR"
            StrCpy $MoveMode "move"
            Call ${UN}MoveFilesInto
            ${If} $LeftAsRefused > 0
                StrCpy $0 "$R2"
            ${ElseIf} $LeftAsTaken > 0
                DetailPrint "Pliki, których miejsce zajęła nowa wersja, zostały w folderze $R2"
                Delete "$R2\${WORK_MARK}"
            ${Else}
                RMDir /r "$R2"
                ${If} ${FileExists} "$R2\*.*"
                    StrCpy $0 "$R2"
                ${EndIf}
            ${EndIf}
        ${EndIf}
        Pop $R2
    FunctionEnd

    ; The unpacked work folder in $R1 moved into the program's folder,
    ; which holds other files: file by file, the uninstaller last, so the
    ; program is there once its uninstaller is.
    Function ${UN}MoveUnpackedIntoTheFolder
        StrCpy $0 ""
        StrCpy $FromFolder "$R1"
        StrCpy $IntoFolder "$INSTDIR"
        StrCpy $MoveMode "move"
        Call ${UN}MoveFilesInto
        ${If} $LeftAsTaken > 0
        ${OrIf} $LeftAsRefused > 0
            StrCpy $0 "$R1"
            Return
        ${EndIf}
        ClearErrors
        !insertmacro MoveDurably "$R1\${UNINSTALLER}" "$INSTDIR\${UNINSTALLER}"
        ${If} ${Errors}
            StrCpy $0 "$R1"
            Return
        ${EndIf}
        !insertmacro FlushToDisk "$INSTDIR" 0x02000000
        ClearErrors
        RMDir /r "$R1"
    FunctionEnd

    Function ${UN}FinishInterruptedWork
        Push $R1
        Push $R2
        Push "${WORK_KIND_UNPACKED}"
        Call ${UN}FindWorkFolder
        StrCpy $R1 $0
        Push "${WORK_KIND_REPLACED}"
        Call ${UN}FindWorkFolder
        StrCpy $R2 $0
        StrCpy $0 ""
        ${If} $R1 != ""
        ${AndIf} ${FileExists} "$R1\${UNINSTALLER}"
            ${If} $R2 != ""
            ${AndIfNot} ${FileExists} "$INSTDIR\*.*"
                ; Whole, with the program's folder moved aside: the swap
                ; was cut between its two renames.
                DetailPrint "Kończenie przerwanej instalacji"
                ClearErrors
                !insertmacro MoveDurably "$R1" "$INSTDIR"
                ${IfNot} ${Errors}
                    Delete "$INSTDIR\${WORK_MARK}"
                    Call ${UN}EntryFollowsTheFolder
                    StrCpy $R1 ""
                ${EndIf}
            ${ElseIf} $R2 == ""
            ${AndIf} ${FileExists} "$INSTDIR\*.*"
            ${AndIfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
                ; Whole, and the folder of other files it was going into
                ; has no program yet: a first installation was cut while its
                ; files moved in.
                DetailPrint "Kończenie przerwanej instalacji"
                Call ${UN}MoveUnpackedIntoTheFolder
                ${If} $0 != ""
                    Goto done
                ${EndIf}
                StrCpy $R1 ""
            ${EndIf}
        ${EndIf}
        ; Any other unpacked folder was never the program.
        ${If} $R1 != ""
            DetailPrint "Usuwanie przerwanej instalacji z folderu $R1"
            RMDir /r "$R1"
            ${If} ${FileExists} "$R1\*.*"
                StrCpy $0 "$R1"
                Goto done
            ${EndIf}
        ${EndIf}
        ${If} $R2 != ""
            ${IfNot} ${FileExists} "$INSTDIR\*.*"
                ; Moved aside, and the new version never came: back.
                ClearErrors
                !insertmacro MoveDurably "$R2" "$INSTDIR"
                ${If} ${Errors}
                    StrCpy $0 "$R2"
                    Goto done
                ${EndIf}
                Call ${UN}EntryFollowsTheFolder
            ${Else}
                Push "$R2"
                Call ${UN}ClearReplacedVersion
                ${If} $0 != ""
                    Goto done
                ${EndIf}
            ${EndIf}
        ${EndIf}
        ; A mark written into the program's folder for a swap that never
        ; came, or brought in by one.
        Delete "$INSTDIR\${WORK_MARK}"
        done:
        Pop $R2
        Pop $R1
    FunctionEnd
!macroend

; Says that the work of an earlier run could not be finished, and ends.
!macro RefuseUnfinished FOLDER
    !insertmacro Refuse "Nie udało się dokończyć przerwanej wcześniej instalacji: folder ${FOLDER} jest w użyciu albo system odmówił dostępu.$\n$\nZamknij programy, które mogą używać plików w nim, i spróbuj ponownie." ${EXIT_UNFINISHED}
!macroend
