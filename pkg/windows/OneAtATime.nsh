; One installer or uninstaller of the program at a time on the machine: a
; named mutex held for the whole run. Included by NSIS.template.in, which
; defines RUNNING_MARK, DISPLAY_NAME and EXIT_ANOTHER_RUNNING and inserts
; OneAtATime for the installer ("") and the uninstaller ("un.").

; The mutex's name, seen from every session.
!define ONE_AT_A_TIME "Global\${RUNNING_MARK}.Instalator"

; One at a time: the first run owns the mutex until it ends (Windows
; frees it however the run ends). A later one waits for it: silently for a
; few minutes, as a deployment tool's run after an uninstaller that has
; just handed over to its copy, then it ends with EXIT_ANOTHER_RUNNING;
; interactively a few seconds, then it asks until the other is done, and
; cancelled it ends the same way. An uninstaller started by the installer
; (to clear the version it replaces) runs within the installer's turn.
!define QUIET_WAIT_S 5
!define SILENT_WAIT_S 300
!macro OneAtATime UN
    ; Waits up to $R8 seconds for the mutex; $0 is 1 once it is this run's.
    Function ${UN}TakeOurTurn
        StrCpy $0 0
        ${ForEach} $R7 0 $R8 + 1
            System::Call 'kernel32::CreateMutexW(p 0, i 1, w "${ONE_AT_A_TIME}") p .r1 ?e'
            Pop $2
            ${If} $1 != 0
                ; ERROR_ALREADY_EXISTS: another run's; this one waits on it
                ; (WAIT_ABANDONED, 0x80, when that run ended without a word).
                ${If} $2 != 183
                    StrCpy $0 1
                    Return
                ${EndIf}
                System::Call 'kernel32::WaitForSingleObject(p r1, i 1000) i .r3'
                ${If} $3 = 0
                ${OrIf} $3 = 0x80
                    StrCpy $0 1
                    Return
                ${EndIf}
                System::Call 'kernel32::CloseHandle(p r1)'
            ${Else}
                ; Made in another session, not to be opened from this one.
                Sleep 1000
            ${EndIf}
        ${Next}
    FunctionEnd

    Function ${UN}WaitForOurTurn
        ${If} ${Silent}
            StrCpy $R8 ${SILENT_WAIT_S}
        ${Else}
            StrCpy $R8 ${QUIET_WAIT_S}
        ${EndIf}
        ${Do}
            Call ${UN}TakeOurTurn
            ${If} $0 = 1
                ${Break}
            ${EndIf}
            MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Trwa już instalacja albo odinstalowanie programu ${DISPLAY_NAME}.$\n$\nPoczekaj, aż się zakończy, i spróbuj ponownie albo anuluj." /SD IDCANCEL IDRETRY again
            SetErrorLevel ${EXIT_ANOTHER_RUNNING}
            Quit
            again:
        ${Loop}
    FunctionEnd
!macroend
