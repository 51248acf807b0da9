#pragma once
// Loads the plugin that fetches the maker's notice (NetworkNoticeFetcher),
// from where the program's package puts it beside the program.

#include "update/NoticeFetcher.h"

#include <QString>

namespace kwaro::update {

// The plugin's file as installed with the program whose folder is
// PROGRAM_FOLDER (QCoreApplication::applicationDirPath()).
QString InstalledNoticeFetcher(const QString &programFolder);

// The plugin's fetcher, loaded for the rest of the program's run; nullptr,
// with WHY, when it cannot be loaded.
NoticeFetcher *LoadNoticeFetcher(const QString &file, QString *why);

}  // namespace kwaro::update
