; What the installer and the uninstaller do to folders, beside and in the
; program's folder, so that they change only what they made (included by
; NSIS.template.in, which defines UNINSTALLER):
;
;   - Their work folders beside the program's folder ("KWARO.nowy" for the
;     new version while it is unpacked, "KWARO.stary" for the replaced one
;     while it is cleared) carry a mark file written by the installer. A
;     folder of such a name without it is someone else's (an
;     administrator's copy of the old program, an unpacked zip) and is left
;     alone: the installer takes the next free name ("KWARO.nowy-2", ...).
;   - Files are moved one by one where the folders hold other files, and a
;     file of the same name already there is never replaced.
;   - Moves are written through to the disk, and files flushed before a move
;     makes them count: a power cut keeps a move only with what it moved.
;   - Two names are the same folder when the disk says so (volume and file
;     index), not when they read alike: "C:\PROGRA~1\KWARO", a junction or a
;     mapped drive name the folder "C:\Program Files\KWARO" too.
;
; The macros use $8 and $9 as scratch.

!define WORK_MARK "folder-roboczy-instalatora.txt"
!define WORK_KIND_UNPACKED ".nowy"
!define WORK_KIND_REPLACED ".stary"

; MoveFileExW with MOVEFILE_WRITE_THROUGH: returns once the move is on the
; disk. Never replaces a file. Sets the error flag when refused.
!macro MoveDurably FROM TO
    System::Call 'kernel32::MoveFileExW(w "${FROM}", w "${TO}", i 8) i .r9'
    ${If} $9 = 0
        SetErrors
    ${EndIf}
!macroend

; FlushFileBuffers on a file, or with FLAGS 0x02000000 (backup semantics) on
; a folder, so that what is written to it, or the names moved in it, are on
; the disk. Sets the error flag when it cannot.
!macro FlushToDisk PATH FLAGS
    ; GENERIC_WRITE, shared every way, OPEN_EXISTING.
    System::Call 'kernel32::CreateFileW(w "${PATH}", i 0x40000000, i 7, p 0, i 3, i ${FLAGS}, p 0) p .r9'
    ${If} $9 = -1
        SetErrors
    ${Else}
        System::Call 'kernel32::FlushFileBuffers(p r9) i .r8'
        System::Call 'kernel32::CloseHandle(p r9)'
        ${If} $8 = 0
            SetErrors
        ${EndIf}
    ${EndIf}
!macroend

; The moves of MoveFilesInto: from where, into where, whether only to count
; ("count") or to move ("move"), and what was left behind: files whose name
; the other folder has already (the first of them named), and files whose
; move was refused.
Var FromFolder
Var IntoFolder
Var MoveMode
Var LeftAsTaken
Var FirstTaken
Var LeftAsRefused
; Whether every file of a tree could be flushed.
Var FlushRefused

!macro FolderWork UN
    ; The folder on disk that PATH (on the stack) names: its volume's serial
    ; number and its file index, replacing PATH on the stack; "" for none.
    Function ${UN}FolderIdentity
        Exch $0
        Push $1
        Push $2
        Push $3
        Push $4
        Push $5
        Push $6
        ; No access asked, shared every way, OPEN_EXISTING, backup
        ; semantics (a folder).
        System::Call 'kernel32::CreateFileW(w r0, i 0, i 7, p 0, i 3, i 0x02000000, p 0) p .r1'
        StrCpy $0 ""
        ${If} $1 != -1
            ; BY_HANDLE_FILE_INFORMATION: the serial is its 8th DWORD, the
            ; index its 12th and 13th.
            System::Alloc 52
            Pop $2
            System::Call 'kernel32::GetFileInformationByHandle(p r1, p r2) i .r3'
            ${If} $3 != 0
                System::Call '*$2(i, i, i, i, i, i, i, i .r4, i, i, i, i .r5, i .r6)'
                StrCpy $0 "$4:$5:$6"
            ${EndIf}
            System::Free $2
            System::Call 'kernel32::CloseHandle(p r1)'
        ${EndIf}
        Pop $6
        Pop $5
        Pop $4
        Pop $3
        Pop $2
        Pop $1
        Exch $0
    FunctionEnd

    ; Whether the two paths on the stack (pushed one after the other) are
    ; the same folder on disk: "1" or "0" in their place. A path that names
    ; no folder is no other.
    Function ${UN}SameFolder
        Call ${UN}FolderIdentity
        Exch
        Call ${UN}FolderIdentity
        Exch $0
        Exch
        Exch $1
        ${If} $0 != ""
        ${AndIf} $0 == $1
            StrCpy $0 1
        ${Else}
            StrCpy $0 0
        ${EndIf}
        Pop $1
        Exch $0
    FunctionEnd

    ; The installer's work folder of the kind on the stack (".nowy" or
    ; ".stary") beside $INSTDIR, the one carrying the mark, into $0; "" if
    ; there is none.
    Function ${UN}FindWorkFolder
        Exch $1
        Push $2
        Push $3
        Push $4
        ${GetParent} "$INSTDIR" $4
        StrCpy $0 ""
        FindFirst $2 $3 "$INSTDIR$1*"
        ${DoWhile} $3 != ""
            ${If} ${FileExists} "$4\$3\${WORK_MARK}"
                StrCpy $0 "$4\$3"
                ${Break}
            ${EndIf}
            FindNext $2 $3
        ${Loop}
        FindClose $2
        Pop $4
        Pop $3
        Pop $2
        Pop $1
    FunctionEnd

    ; Flushes every file under the folder on the stack, then each of its
    ; folders; $FlushRefused is 1 if a file could not be flushed (a folder
    ; that cannot be flushed is not counted: not every file system lets a
    ; folder be, and its names are then flushed with the volume's log).
    Function ${UN}FlushTree
        Exch $0
        StrCpy $FlushRefused 0
        ${Locate} "$0" "/L=F" ${UN}FlushFoundFile
        ${Locate} "$0" "/L=D" ${UN}FlushFoundFolder
        ClearErrors
        !insertmacro FlushToDisk "$0" 0x02000000
        ClearErrors
        Pop $0
    FunctionEnd
    Function ${UN}FlushFoundFile
        ClearErrors
        !insertmacro FlushToDisk "$R9" 0
        ${If} ${Errors}
            StrCpy $FlushRefused 1
        ${EndIf}
        Push ""
    FunctionEnd
    Function ${UN}FlushFoundFolder
        !insertmacro FlushToDisk "$R9" 0x02000000
        ClearErrors
        Push ""
    FunctionEnd

    ; Moves every file of $FromFolder, at any depth, into $IntoFolder at the
    ; same place, unless $IntoFolder has something of that name; the work
    ; folder's mark and the uninstaller at its top are not moved. With
    ; $MoveMode "count", only counts. Leaves $LeftAsTaken, $FirstTaken and
    ; $LeftAsRefused.
    Function ${UN}MoveFilesInto
        StrCpy $LeftAsTaken 0
        StrCpy $FirstTaken ""
        StrCpy $LeftAsRefused 0
        ${Locate} "$FromFolder" "/L=F" ${UN}MoveFoundFile
    FunctionEnd
    Function ${UN}MoveFoundFile
        ; The file's path from the top of $FromFolder.
        StrLen $0 "$FromFolder\"
        StrCpy $1 "$R9" "" $0
        ${If} $1 != "${WORK_MARK}"
        ${AndIf} $1 != "${UNINSTALLER}"
            StrCpy $2 "$IntoFolder\$1"
            ${If} ${FileExists} "$2"
                IntOp $LeftAsTaken $LeftAsTaken + 1
                ${If} $FirstTaken == ""
                    StrCpy $FirstTaken "$2"
                ${EndIf}
            ${ElseIf} $MoveMode == "move"
                ${GetParent} "$2" $3
                CreateDirectory "$3"
                ClearErrors
                !insertmacro MoveDurably "$R9" "$2"
                ${If} ${Errors}
                    IntOp $LeftAsRefused $LeftAsRefused + 1
                    DetailPrint "Nie udało się przenieść pliku $R9"
                ${EndIf}
            ${EndIf}
        ${EndIf}
        Push ""
    FunctionEnd

    ; The version of the program whose files are in the folder on the stack,
    ; as its uninstaller (written last, with each version) says it:
    ; "2023.7", replacing it on the stack; "" for none.
    Function ${UN}InstalledVersionIn
        Exch $0
        ${If} ${FileExists} "$0\${UNINSTALLER}"
            ${GetFileVersion} "$0\${UNINSTALLER}" $0
            ; "2023.7.0.0" as the version is written: "2023.7". Its ".0"
            ; ends go while more than two parts remain.
            ${DoWhile} $0 != ""
                StrCpy $9 "$0" "" -2
                ${If} $9 != ".0"
                    ${Break}
                ${EndIf}
                ${WordFind} "$0" "." "#" $9
                ${If} $9 <= 2
                    ${Break}
                ${EndIf}
                StrCpy $0 "$0" -2
            ${Loop}
        ${Else}
            StrCpy $0 ""
        ${EndIf}
        Exch $0
    FunctionEnd
!macroend

; The installer's own.

; The first name for a work folder of the kind on the stack that is
; free beside $INSTDIR: "$INSTDIR.nowy", else "$INSTDIR.nowy-2", up to
; "-9"; into $0, "" if none is.
Function FreeWorkFolderName
    Exch $1
    Push $2
    StrCpy $0 "$INSTDIR$1"
    StrCpy $2 1
    ${DoWhile} ${FileExists} "$0"
        IntOp $2 $2 + 1
        ${If} $2 > 9
            StrCpy $0 ""
            ${Break}
        ${EndIf}
        StrCpy $0 "$INSTDIR$1-$2"
    ${Loop}
    Pop $2
    Pop $1
FunctionEnd

; Marks the folder on the stack as the installer's work folder: a
; text that says so to whoever opens it. Sets the error flag when it
; cannot.
Function MarkWorkFolder
    Exch $0
    Push $1
    ClearErrors
    FileOpen $1 "$0\${WORK_MARK}" w
    ; The test clears the flag: set again for the caller.
    ${If} ${Errors}
        SetErrors
    ${Else}
        ; UTF-16 with its byte-order mark: Notepad reads it on any system.
        FileWriteWord $1 0xFEFF
        FileWriteUTF16LE $1 "Ten folder jest folderem roboczym instalatora programu ${DISPLAY_NAME}.$\r$\n"
        FileWriteUTF16LE $1 "Instalator uruchomiony ponownie dokończy przerwaną pracę i usunie go.$\r$\n"
        FileClose $1
        !insertmacro FlushToDisk "$0\${WORK_MARK}" 0
    ${EndIf}
    Pop $1
    Pop $0
FunctionEnd
