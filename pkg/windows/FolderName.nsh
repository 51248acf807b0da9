; The installation folder under the name the disk gives it. Included by
; NSIS.template.in among the steps before installing.

; $INSTDIR as the disk names it: a short name ("C:\PROGRA~1\KWARO", as
; scripts write it) or a relative one becomes the long, whole path, so the
; entry, the shortcut and the work folders' names are the folder's own.
Function UseTheFolderLongName
    System::Call 'kernel32::GetFullPathNameW(w "$INSTDIR", i ${NSIS_MAX_STRLEN}, w .r0, p 0) i .r1'
    ${If} $1 = 0
        Return
    ${EndIf}
    System::Call 'kernel32::GetLongPathNameW(w r0, w .r2, i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $1 > 0
        StrCpy $INSTDIR "$2"
        Return
    ${EndIf}
    ; A folder still to be made: its parent's long name, and its own.
    ${GetParent} "$0" $3
    ${GetFileName} "$0" $4
    System::Call 'kernel32::GetLongPathNameW(w r3, w .r2, i ${NSIS_MAX_STRLEN}) i .r1'
    ${If} $1 > 0
        StrCpy $INSTDIR "$2\$4"
    ${Else}
        StrCpy $INSTDIR "$0"
    ${EndIf}
FunctionEnd
