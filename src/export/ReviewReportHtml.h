#pragma once

#include "export/ReviewReport.h"

#include <QList>
#include <QString>

// The review report as one HTML file with its stills (JPEG) in a folder beside
// it named after it ("Reel 1.html" and "Reel 1_stills"), linked relatively.
// Readable without any script. Any thread.
namespace ReviewReportHtml {

// The stills folder's name for the report's path.
QString stillsFolderName(const QString& reportPath);
// A still's file name in that folder.
QString stillFileName(int item, int bookmark);

QString document(const ReviewReport::Contents& contents, const QList<ReviewReport::ItemMedia>& media,
                 const QString& stillsFolder);

// Writes the stills into a new folder and the document beside it under
// temporary names, then puts both in place (replacing an earlier report's
// file and folder); false with the reason when anything could not be written,
// leaving what was there as it was.
bool write(const QString& path, const ReviewReport::Contents& contents, const QList<ReviewReport::ItemMedia>& media,
           QString* reason);

}
