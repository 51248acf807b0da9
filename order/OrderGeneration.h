#pragma once
// "Generuj zamówienie": writes the order document into a file and hands it to
// the desktop's text editor. Works from the snapshot alone, never from the
// windows, and never throws: a failure comes back as a Polish message for the
// window to show, and the order itself is left as it was.

#include "order/DocumentEncoding.h"
#include "order/OrderSnapshot.h"

#include <QString>

namespace kwaro {

// The one order document of the program; the shutdown deletes it too.
inline constexpr char OrderDocumentFileName[] = "Zamowienie_KWARO.txt";

// The folder every document of this run goes into, chosen once at start
// before the window opens; empty, as it is until then, for the current
// working directory.
void SetOrderDocumentFolder(const QString &folder);
const QString &OrderDocumentFolder();

// Where the document lives in `directory`; an empty directory stands for the
// run's folder, and where that is the current working directory, the path is
// the bare relative name.
QString OrderDocumentPath(const QString &directory = QString());

struct OrderGenerationResult {
    QString documentPath;  // absolute path of the document
    // Empty when the document was written completely and handed to the
    // desktop; otherwise names the document's path and the system's reason.
    QString errorMessage;
    // The desktop took the written document to open it; false also when
    // nothing was written.
    bool documentOpened = false;

    bool succeeded() const { return errorMessage.isEmpty(); }
};

// The encoding every document of this run is written in, chosen once at
// start before the window opens: the command line's choice, or
// DocumentEncoding::PlatformDefault() until then.
void SetOrderDocumentEncoding(const DocumentEncoding &encoding);
const DocumentEncoding &OrderDocumentEncoding();

// Deletes the earlier document, creates the file anew, writes the whole
// document, closes the file in every case and opens it in the editor only
// when all of that succeeded. A desktop that cannot open it is no failure:
// the document is written, and the window says where. Lines written before a failure stay in the file.
OrderGenerationResult GenerateOrderDocument(const OrderSnapshot &order, const QString &directory = QString()) noexcept;
// The same in a given encoding rather than the run's.
OrderGenerationResult GenerateOrderDocument(const OrderSnapshot &order, const QString &directory,
                                            const DocumentEncoding &encoding) noexcept;

}  // namespace kwaro
