; Room on the drive for the new version, asked before anything is written.
; Included by NSIS.template.in among the installation's steps.

; Room on the drive for the whole new version beside the installed one,
; before anything is written; $R5 is the drive.
Function CheckRoomOnTheDrive
    SectionGetSize 0 $R6
    ${GetRoot} "$INSTDIR" $R5
    System::Call 'kernel32::GetDiskFreeSpaceExW(w "$R5\", *l .R7, p 0, p 0) i .R8'
    ${If} $R8 = 0
        Return
    ${EndIf}
    System::Int64Op $R7 / 1024
    Pop $R7
    System::Int64Op $R7 < $R6
    Pop $R8
    ${If} $R8 = 1
        IntOp $R6 $R6 / 1024
        IntOp $R6 $R6 + 1
        System::Int64Op $R7 / 1024
        Pop $R7
        !insertmacro Refuse "Na dysku $R5 brakuje miejsca: instalacja potrzebuje $R6 MB, wolnych jest $R7 MB.$\n$\nZwolnij miejsce na dysku i spróbuj ponownie. Nic nie zostało zmienione." ${EXIT_NOT_WRITTEN}
    ${EndIf}
FunctionEnd
