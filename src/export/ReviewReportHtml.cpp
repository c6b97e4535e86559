/*
 * Turns the report's contents and stills into an HTML page and puts both on disk as one exchange.
 * document() builds the whole page as a string and touches no file; write() saves the stills into
 * a hidden folder first, then the page through a QSaveFile, and swaps the folder in just before
 * the commit. Page and files are tied together by the two naming functions, called with the same
 * item and bookmark indexes on both sides. Until the commit succeeds an earlier stills folder is
 * kept under a second hidden name, so that a failure can bring it back.
 */
#include "ReviewReportHtml.h"

#include "export/RichTextHtml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

namespace ReviewReportHtml {

// Drops the last suffix only, so "Reel.v2.html" gives "Reel.v2_stills".
QString stillsFolderName(const QString& reportPath)
{
    return QFileInfo(reportPath).completeBaseName() + QStringLiteral("_stills");
}

// Takes indexes from zero and writes numbers from one, padded to three digits: item 0 and bookmark
// 11 give "item001-bookmark012.jpg". A number above 999 simply becomes wider, so names stay
// distinct.
QString stillFileName(int item, int bookmark)
{
    return QStringLiteral("item%1-bookmark%2.jpg")
        .arg(item + 1, 3, 10, QLatin1Char('0'))
        .arg(bookmark + 1, 3, 10, QLatin1Char('0'));
}

namespace {

// Read as Latin-1 when it is put into the page, so keep it to plain ASCII.
const char* const reportHtmlStyle = R"(
body { font-family: sans-serif; font-size: 10pt; color: #202020; margin: 2em; }
h1 { font-size: 16pt; margin-bottom: 0.2em; }
table.title td { padding: 0 1em 0 0; vertical-align: top; }
div.item { border-top: 1px solid #909090; margin-top: 1.5em; padding-top: 0.5em; }
h2 { font-size: 13pt; margin: 0.2em 0; }
h3 { font-size: 11pt; margin: 0.8em 0 0.2em 0; }
.label { color: #606060; }
.path { font-family: monospace; }
div.bookmark { margin: 1em 0 0 1em; }
div.bookmark img { display: block; max-width: 100%; height: auto; margin-bottom: 0.3em; }
.problem { color: #b03020; }
)";

QString reportHtmlRows(const QList<ReviewReport::DetailRow>& rows)
{
    QString html;
    for (const ReviewReport::DetailRow& row : rows) {
        // Both branches escape the text here, since the row below inserts it as finished markup.
        const QString text = row.isPath ? QStringLiteral("<span class=\"path\">%1</span>").arg(row.text.toHtmlEscaped())
                                        : row.text.toHtmlEscaped();
        // Both values go into one arg() call, which replaces in a single pass; with chained calls
        // a label containing "%2" would be taken for a place marker.
        html += QStringLiteral("<tr><td class=\"label\">%1</td><td>%2</td></tr>\n").arg(row.label.toHtmlEscaped(), text);
    }
    return html;
}

// Empty notes give no heading either. The title is escaped here, but the fragment is inserted as
// the HTML it already is.
QString reportHtmlNotes(const QString& title, const RichText& notes)
{
    if (notes.isEmpty())
        return {};
    return QStringLiteral("<h3>%1</h3>\n<p class=\"notes\">%2</p>\n")
        .arg(title.toHtmlEscaped(), RichTextHtml::fragment(notes));
}

}

// The stills are only linked, by position: bookmark b of item i shows the file that write() names
// from the same i and b. Reordering the items or bookmarks of one list without the other would put
// pictures under the wrong text.
QString document(const ReviewReport::Contents& contents, const QList<ReviewReport::ItemMedia>& media,
                 const QString& stillsFolder)
{
    using namespace ReviewReport;
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                           "<style>%2</style>\n</head>\n<body>\n")
                .arg(QStringLiteral("Review Report - %1").arg(contents.playlistNames.join(", ")).toHtmlEscaped(),
                     QString::fromLatin1(reportHtmlStyle));
    html += QStringLiteral("<h1>Review Report</h1>\n<table class=\"title\">\n");
    html += reportHtmlRows(titleRows(contents));
    html += QStringLiteral("</table>\n");

    // A space, "#" or "?" in the folder's name would break the link, so "Reel 1_stills" becomes
    // "Reel%201_stills". The "%20" survives the img line below because its arg() call fills the
    // markers in one pass.
    const QString folderLink = QString::fromUtf8(QUrl::toPercentEncoding(stillsFolder));
    for (int i = 0; i < contents.items.size(); ++i) {
        const ItemEntry& item = contents.items.at(i);
        // value() gives an empty entry when media is shorter than the items; the item then appears
        // with its text and without stills.
        const ItemMedia itemMedia = media.value(i);
        html += QStringLiteral("<div class=\"item\">\n<h2>%1. %2</h2>\n<table>\n")
                    .arg(i + 1)
                    .arg(item.fileName.toHtmlEscaped());
        html += reportHtmlRows(itemRows(contents, i, itemMedia));
        html += QStringLiteral("</table>\n");
        if (!itemMedia.problem.isEmpty())
            html += QStringLiteral("<p class=\"problem\">%1</p>\n").arg(itemMedia.problem.toHtmlEscaped());
        html += reportHtmlNotes(contents.notes1Title, item.notes1);
        html += reportHtmlNotes(contents.notes2Title, item.notes2);
        for (int b = 0; b < item.bookmarks.size(); ++b) {
            const BookmarkEntry& bookmark = item.bookmarks.at(b);
            html += QStringLiteral("<div class=\"bookmark\">\n");
            // write() skips empty stills by the same test, so no link points at a file that was
            // not made.
            if (!itemMedia.stills.value(b).isEmpty())
                html += QStringLiteral("<img src=\"%1/%2\" alt=\"%3\">\n")
                            .arg(folderLink, stillFileName(i, b),
                                 QStringLiteral("%1, frame %2").arg(item.fileName).arg(bookmark.stillFrame).toHtmlEscaped());
            html += QStringLiteral("<p><b>%1</b> &nbsp; %2</p>\n")
                        .arg(frameRangeOf(bookmark).toHtmlEscaped(),
                             timecodeRangeOf(item, itemMedia, bookmark).toHtmlEscaped());
            if (!bookmark.description.isEmpty())
                html += QStringLiteral("<p>%1</p>\n").arg(RichTextHtml::escaped(bookmark.description));
            if (!bookmark.note.isEmpty())
                html += QStringLiteral("<p><i>%1</i></p>\n").arg(RichTextHtml::escaped(bookmark.note));
            html += QStringLiteral("</div>\n");
        }
        html += QStringLiteral("</div>\n");
    }
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

namespace {

// The flush brings out errors that buffered writing would hide until the file closes, such as a
// full disk.
bool writeReportStill(const QString& path, const QByteArray& bytes, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

}

bool write(const QString& path, const ReviewReport::Contents& contents, const QList<ReviewReport::ItemMedia>& media,
           QString* reason)
{
    const QFileInfo target(path);
    const QDir parent = target.absoluteDir();
    const QString folderName = stillsFolderName(path);
    // Eight random hex digits keep the hidden names of two exports to the same folder apart.
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(8);
    // Built in the report's own folder rather than a temporary one, so that putting it in place is
    // a plain rename.
    const QString building = parent.filePath(QStringLiteral(".%1.%2.partial").arg(folderName, tag));
    const QString folder = parent.filePath(folderName);
    const QString previous = parent.filePath(QStringLiteral(".%1.%2.previous").arg(folderName, tag));

    if (!parent.exists()) {
        *reason = QStringLiteral("The folder %1 does not exist.").arg(parent.path());
        return false;
    }
    // mkdir() fails on a folder that already exists, so giveUp() below can only delete one made by
    // this call.
    if (!QDir().mkdir(building)) {
        *reason = QStringLiteral("The folder %1 could not be made.").arg(building);
        return false;
    }
    const auto giveUp = [&building] { QDir(building).removeRecursively(); };
    for (int i = 0; i < media.size(); ++i)
        for (int b = 0; b < media.at(i).stills.size(); ++b)
            if (!media.at(i).stills.at(b).isEmpty()
                && !writeReportStill(QDir(building).filePath(stillFileName(i, b)), media.at(i).stills.at(b), reason)) {
                giveUp();
                return false;
            }

    // Writes to a temporary file; the path itself changes at commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        giveUp();
        return false;
    }
    // UTF-8, as the page's charset line declares.
    const QByteArray bytes = document(contents, media, folderName).toUtf8();
    if (file.write(bytes) != bytes.size()) {
        *reason = file.errorString();
        file.cancelWriting();
        giveUp();
        return false;
    }
    // The earlier report's stills step aside until the new file is in place.
    const bool hadFolder = QFileInfo(folder).isDir();
    if (QFileInfo::exists(folder) && !hadFolder) {
        *reason = QStringLiteral("%1 is in the way of the stills folder.").arg(folder);
        file.cancelWriting();
        giveUp();
        return false;
    }
    // The order matters: the old folder must be out of the way before the new one can take its
    // name, and the second rename is not tried when the first fails.
    if ((hadFolder && !QDir().rename(folder, previous)) || !QDir().rename(building, folder)) {
        *reason = QStringLiteral("The stills folder %1 could not be put in place.").arg(folder);
        // The name is free only when the old folder was moved and the new one did not follow; then
        // the old one goes back. If the first rename failed, the old folder is still there.
        if (hadFolder && !QFileInfo::exists(folder))
            QDir().rename(previous, folder);
        file.cancelWriting();
        giveUp();
        return false;
    }
    if (!file.commit()) {
        *reason = file.errorString();
        // The new stills already hold the folder's name, so they are removed before the old ones
        // can be renamed back. The hidden building folder no longer exists here, hence no
        // giveUp().
        QDir(folder).removeRecursively();
        if (hadFolder)
            QDir().rename(previous, folder);
        return false;
    }
    // The old stills go last, once the new page is committed and nothing can need them again.
    if (hadFolder)
        QDir(previous).removeRecursively();
    return true;
}

}
