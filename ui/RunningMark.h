#pragma once
// A running copy of the program, as Windows' installer and uninstaller see
// it: they must not replace or delete the files of a program that runs, and
// must not end it either, since the order typed into it would be lost. So
// the program says it runs, and they ask the user to close it
// (pkg/windows/NSIS.template.in).
//
// On Windows the mark is a pair of named mutexes, held from the start until
// the process ends (Windows releases them however it ends, a crash
// included), named after the program's ID:
//   Global\pl.kwaro.ProgramCennikowy   seen from every session of the machine
//   Local\pl.kwaro.ProgramCennikowy    seen from this session only
// An installation for every user looks for the first (a colleague's copy on
// the same terminal server uses Program Files too); an installation for one
// user alone for the second (a colleague's copy in another session runs
// from the colleague's own folder).
//
// Elsewhere it does nothing: the package manager replaces the files of a
// running program without harm.

namespace kwaro::ui {

// Marks this process as a running copy of the program until it ends. Called
// once at start, when the program is going to show its window.
void MarkProgramRunning();

}  // namespace kwaro::ui
