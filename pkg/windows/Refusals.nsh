; How the installer and the uninstaller say no: a message saying why (none
; when silent) and an exit code, ending the run there. Included by
; NSIS.template.in, which defines DISPLAY_NAME and the exit codes.

; Says why nothing was done (not when silent) and ends with EXIT_CODE. Its
; title is the program's name: a message box sized for its one button is
; narrower than "Instalator KWARO Program cennikowy".
!macro Refuse TEXT EXIT_CODE
    ${IfNot} ${Silent}
        StrCpy $9 "${TEXT}"
        System::Call 'user32::MessageBoxW(p $HWNDPARENT, w r9, w "${DISPLAY_NAME}", i 0x10) i'
    ${EndIf}
    SetErrorLevel ${EXIT_CODE}
    Quit
!macroend

; The machine's Program Files and registry, not the 32-bit views.
!macro SixtyFourBitOnly
    ${IfNot} ${RunningX64}
        !insertmacro Refuse "Ten program wymaga 64-bitowego systemu Windows." 2
    ${EndIf}
    SetRegView 64
!macroend
