; Never over the running program: whether a copy of it runs where this
; mode's files are used, and the question to close it. Included by
; NSIS.template.in, which defines RUNNING_MARK, DISPLAY_NAME and
; EXIT_PROGRAM_RUNNING and inserts RunningCheck for the installer ("") and
; the uninstaller ("un.").

; Whether a copy of the program runs where this mode's files are used: $0
; is 1 if so. Every copy holds both marks (see ui/RunningMarkWindows.cpp):
; "Global\" in every session of the machine, "Local\" in this session. An
; installation for everyone looks at every session: a colleague's copy on
; the same terminal server keeps the shared files in use. One for this user
; alone looks at this session only: a colleague's own copy in another
; session is another folder, and must not stop this user's upgrade.
; ERROR_ACCESS_DENIED also means the mark is there.
!macro RunningCheck UN
    Function ${UN}IsProgramRunning
        ${If} $MultiUser.InstallMode == "AllUsers"
            StrCpy $1 "Global\${RUNNING_MARK}"
        ${Else}
            StrCpy $1 "Local\${RUNNING_MARK}"
        ${EndIf}
        ; SYNCHRONIZE, not inherited.
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w r1) p .r2 ?e'
        Pop $3
        StrCpy $0 0
        ${If} $2 != 0
            System::Call 'kernel32::CloseHandle(p r2)'
            StrCpy $0 1
        ${ElseIf} $3 = 5
            StrCpy $0 1
        ${EndIf}
    FunctionEnd

    ; Asks until the program is closed; silent, or cancelled, ends here
    ; with EXIT_PROGRAM_RUNNING, before anything was changed.
    Function ${UN}WaitForTheProgramToClose
        Exch $R9
        ${Do}
            Call ${UN}IsProgramRunning
            ${If} $0 = 0
                ${Break}
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${DISPLAY_NAME} jest uruchomiony.$\n$\nZamknij go (jeśli trzeba, zapisz najpierw zamówienie) i spróbuj ponownie albo anuluj $R9." /SD IDCANCEL IDRETRY again
            SetErrorLevel ${EXIT_PROGRAM_RUNNING}
            Quit
            again:
        ${Loop}
        Pop $R9
    FunctionEnd
!macroend
