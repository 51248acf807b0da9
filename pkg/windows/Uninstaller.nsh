; Which installation the uninstaller removes, and whether its entries go
; too: the uninstaller's start, before its section. Included by
; NSIS.template.in.

; The uninstaller removes what its own installation put in place: the one
; whose entry names this folder. An administrator with the program installed
; both for everyone and for themselves removes the copy whose uninstaller
; was started. "/AllUsers" or "/CurrentUser" say it outright (the installer
; of a newer version passes its own mode). "/OnlyFiles", from the installer
; that replaced this version, removes its files alone: the entries are the
; new version's.
Var OnlyFiles
Function un.onInit
    !insertmacro SixtyFourBitOnly
    ; The folder the uninstaller runs from; MultiUser would set the folder
    ; of its default mode's entry.
    StrCpy $R0 $INSTDIR
    !insertmacro MULTIUSER_UNINIT
    ${GetParameters} $R1
    ClearErrors
    ${GetOptions} $R1 "/AllUsers" $R2
    ${IfNot} ${Errors}
        StrCpy $R3 "AllUsers"
    ${Else}
        ClearErrors
        ${GetOptions} $R1 "/CurrentUser" $R2
        ${IfNot} ${Errors}
            StrCpy $R3 "CurrentUser"
        ${Else}
            ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "InstallLocation"
            ReadRegStr $R4 HKCU "${UNINSTALL_KEY}" "InstallLocation"
            StrCpy $R3 $MultiUser.InstallMode
            Push "$R2"
            Push "$R0"
            Call un.SameFolder
            Pop $0
            ${If} $0 = 1
                StrCpy $R3 "AllUsers"
            ${EndIf}
            Push "$R4"
            Push "$R0"
            Call un.SameFolder
            Pop $0
            ${If} $0 = 1
                StrCpy $R3 "CurrentUser"
            ${EndIf}
        ${EndIf}
    ${EndIf}
    ${If} $R3 == "AllUsers"
        Call un.MultiUser.InstallMode.AllUsers
        ${If} $MultiUser.InstallMode != "AllUsers"
            !insertmacro Refuse "${DISPLAY_NAME} zainstalowano dla wszystkich użytkowników tego komputera: odinstalować go może tylko administrator." ${EXIT_NOT_ADMINISTRATOR}
        ${EndIf}
    ${Else}
        Call un.MultiUser.InstallMode.CurrentUser
    ${EndIf}
    StrCpy $INSTDIR $R0
    ClearErrors
    ${GetOptions} $R1 "/OnlyFiles" $R2
    ${If} ${Errors}
        StrCpy $OnlyFiles 0
        Call un.WaitForOurTurn
    ${Else}
        StrCpy $OnlyFiles 1
    ${EndIf}
    Push "odinstalowanie"
    Call un.WaitForTheProgramToClose
FunctionEnd
