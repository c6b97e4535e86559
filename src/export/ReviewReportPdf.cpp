/*
 * Works in two passes over one list of blocks, measured in the writer's pixels. The first lays out
 * each block's HTML as a QTextDocument, adds the height of its still and gives it a page, a top
 * and, where it runs over, cuts; the second paints the blocks in the same order with one QPainter.
 * Layout has to be finished first because every page foot shows the total number of pages. The
 * painting loop must turn pages just as the layout counted them, so a change to page breaks in one
 * pass needs its match in the other.
 */
#include "ReviewReportPdf.h"

#include "export/RichTextHtml.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <vector>

namespace ReviewReportPdf {

namespace {

// Dots per inch. The writer, the page rectangle, the millimetre conversion and the scale of the
// stills share it, so that all lengths are in the same pixels.
constexpr int reportPdfResolution = 300;

// One block that is never split when it fits on a page: the title, an item's
// details and notes, or one bookmark with its still.
struct ReportPdfBlock {
    // -1 for the title block. Details and notes have an item but no bookmark, which is how the
    // page loop tells where an item begins.
    int item = -1;
    int bookmark = -1;
    std::unique_ptr<QTextDocument> text;
    // The size as drawn, not the picture's own pixels; empty when there is no still to draw.
    QSizeF still;
    qreal height = 0;
    // Counted from zero; for a block with cuts, the page it starts on.
    int page = 0;
    // Measured from below the header gap, which painting adds again.
    qreal top = 0;
    // Where its text is cut when it runs over onto further pages.
    QList<qreal> cuts;

    // The height of the still and the space under it.
    qreal stillPart(qreal gap) const { return still.isEmpty() ? 0 : still.height() + gap; }
};

// Where a text is cut to fill pages, the first with `first` of room and the
// rest with `room` each: before the first line that would not fit whole.
QList<qreal> reportPdfCuts(const QTextDocument& text, qreal first, qreal room)
{
    // Top and bottom of the text lines in document coordinates: a line's own rectangle is relative
    // to its block, so the block's top is added.
    QList<std::pair<qreal, qreal>> lines;
    QAbstractTextDocumentLayout* layout = text.documentLayout();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const qreal blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* lineLayout = block.layout();
        for (int i = 0; lineLayout && i < lineLayout->lineCount(); ++i) {
            const QRectF line = lineLayout->lineAt(i).rect();
            lines.append({blockTop + line.top(), blockTop + line.bottom()});
        }
    }
    QList<qreal> cuts;
    const qreal height = text.size().height();
    qreal offset = 0;
    // A tall still can leave no room at all. The cut then falls on the offset, and the check at
    // the end of the loop pushes it on by one pixel so that the loop still ends.
    qreal available = std::max<qreal>(first, 0);
    // For a text 2500 high with 600 of room first and 1000 after, a line from 580 to 620 moves the
    // first cut up to 580. The next falls at 1580 if no line crosses it, and the last 920 fit.
    while (offset + available < height) {
        qreal cut = offset + available;
        // The cut can move up several times in one pass, as table cells side by side have lines at
        // different heights. Lines starting at or above the offset are left out, so a cut never
        // falls back to the previous one.
        for (const auto& [top, bottom] : std::as_const(lines))
            if (top > offset && top < cut && bottom > cut)
                cut = top;
        // A line taller than the room is cut where the room ends.
        if (cut <= offset)
            cut = offset + std::max<qreal>(available, 1);
        cuts << cut;
        offset = cut;
        available = room;
    }
    return cuts;
}

// The styles are inline because the fragments made here carry no style sheet.
QString reportPdfRows(const QList<ReviewReport::DetailRow>& rows)
{
    QString html;
    for (const ReviewReport::DetailRow& row : rows) {
        const QString text = row.isPath
            ? QStringLiteral("<span style=\"font-family:monospace\">%1</span>").arg(row.text.toHtmlEscaped())
            : row.text.toHtmlEscaped();
        html += QStringLiteral("<tr><td style=\"color:#606060; padding-right:12px\">%1</td><td>%2</td></tr>")
                    .arg(row.label.toHtmlEscaped(), text);
    }
    return html;
}

QString reportPdfTitleHtml(const ReviewReport::Contents& contents)
{
    QString html = QStringLiteral("<h1 style=\"font-size:18pt\">Review Report</h1><table>");
    html += reportPdfRows(ReviewReport::titleRows(contents));
    return html + QStringLiteral("</table>");
}

// The rule at the top separates items that share a page. Title, details and notes form one text,
// so the bookmarks are the first places where an item can be divided between blocks.
QString reportPdfItemHtml(const ReviewReport::Contents& contents, int index, const ReviewReport::ItemMedia& media)
{
    using namespace ReviewReport;
    const ItemEntry& item = contents.items.at(index);
    QString html = QStringLiteral("<hr><h2 style=\"font-size:13pt\">%1. %2</h2><table>")
                       .arg(index + 1)
                       .arg(item.fileName.toHtmlEscaped());
    html += reportPdfRows(itemRows(contents, index, media));
    html += QStringLiteral("</table>");
    if (!media.problem.isEmpty())
        html += QStringLiteral("<p style=\"color:#b03020\">%1</p>").arg(media.problem.toHtmlEscaped());
    const auto notes = [&html](const QString& title, const RichText& text) {
        if (!text.isEmpty())
            html += QStringLiteral("<h3 style=\"font-size:11pt\">%1</h3><p>%2</p>")
                        .arg(title.toHtmlEscaped(), RichTextHtml::fragment(text));
    };
    notes(contents.notes1Title, item.notes1);
    notes(contents.notes2Title, item.notes2);
    return html;
}

// Holds no picture: the still is drawn by the painter above this text, and its height is kept
// apart in the block.
QString reportPdfBookmarkHtml(const ReviewReport::ItemEntry& item, const ReviewReport::ItemMedia& media,
                              const ReviewReport::BookmarkEntry& bookmark)
{
    using namespace ReviewReport;
    QString html = QStringLiteral("<p><b>%1</b> &nbsp; %2</p>")
                       .arg(frameRangeOf(bookmark).toHtmlEscaped(),
                            timecodeRangeOf(item, media, bookmark).toHtmlEscaped());
    if (!bookmark.description.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(RichTextHtml::escaped(bookmark.description));
    if (!bookmark.note.isEmpty())
        html += QStringLiteral("<p><i>%1</i></p>").arg(RichTextHtml::escaped(bookmark.note));
    return html;
}

}

bool write(const QString& path, const ReviewReport::Contents& contents, const QList<ReviewReport::ItemMedia>& media,
           const Cancelled& cancelled, QString* reason)
{
    // Nothing appears at the path before commit(); the returns before it leave an earlier report
    // as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    QPdfWriter writer(&file);
    writer.setResolution(reportPdfResolution);
    writer.setTitle(QStringLiteral("Review Report - %1").arg(contents.playlistNames.join(", ")));
    writer.setCreator(QStringLiteral("Tellreel"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 18, 15, 18),
                                     QPageLayout::Millimeter));
    // The area inside the margins, about 2126 by 3083 pixels. Painting starts at its top left
    // corner, so the margins are not added anywhere below.
    const QRect page = writer.pageLayout().paintRectPixels(reportPdfResolution);
    const qreal width = page.width();
    const qreal dpmm = reportPdfResolution / 25.4;
    // The header and the page number sit in the top and bottom margins.
    const qreal headerGap = 4 * dpmm;
    const qreal blockGap = 3 * dpmm;

    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(10);
    // The paint device is set before the font and the HTML so that point sizes are measured at the
    // writer's resolution; otherwise the text would be laid out for the screen and come out tiny.
    // The documents keep a pointer to the writer, which therefore has to outlive the blocks.
    const auto textDocument = [&](const QString& html) {
        auto document = std::make_unique<QTextDocument>();
        document->documentLayout()->setPaintDevice(&writer);
        document->setDefaultFont(font);
        document->setHtml(html);
        // Any letter spacing turns ligatures off, so that "fi" is searched and copied as two letters.
        QTextCursor all(document.get());
        all.select(QTextCursor::Document);
        QTextCharFormat spacing;
        spacing.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        spacing.setFontLetterSpacing(0.1);
        // Merging adds the spacing and leaves the sizes, weights and colours from the HTML alone.
        all.mergeCharFormat(spacing);
        // The width makes the text wrap, so heights mean something only after this line.
        document->setTextWidth(width);
        return document;
    };

    std::vector<ReportPdfBlock> blocks;
    {
        ReportPdfBlock title;
        title.text = textDocument(reportPdfTitleHtml(contents));
        blocks.push_back(std::move(title));
    }
    for (int i = 0; i < contents.items.size(); ++i) {
        const ReviewReport::ItemMedia itemMedia = media.value(i);
        ReportPdfBlock details;
        details.item = i;
        details.text = textDocument(reportPdfItemHtml(contents, i, itemMedia));
        blocks.push_back(std::move(details));
        const ReviewReport::ItemEntry& item = contents.items.at(i);
        for (int b = 0; b < item.bookmarks.size(); ++b) {
            ReportPdfBlock block;
            block.item = i;
            block.bookmark = b;
            QByteArray still = itemMedia.stills.value(b);
            if (!still.isEmpty()) {
                QBuffer buffer(&still);
                // Asks for the size alone. The picture is decoded when it is painted, so a long
                // report doesn't hold all its stills unpacked at once.
                const QSize pixels = QImageReader(&buffer, "jpeg").size();
                // A still whose size cannot be read takes no space and is not drawn; the bookmark
                // keeps its text.
                if (!pixels.isEmpty()) {
                    // As wide as the text, no taller than half a page, never larger than
                    // the still's own pixels at screen density.
                    const QSizeF own = QSizeF(pixels) * (reportPdfResolution / 96.0);
                    // A 1920 by 1080 still is 6000 by 3375 at this density and is brought down to
                    // the text width, about 2126 by 1196. One of 640 by 480 keeps its 2000 by
                    // 1500, which is within both limits.
                    block.still = own.scaled(std::min(width, own.width()), std::min(page.height() / 2.0, own.height()),
                                             Qt::KeepAspectRatio);
                }
            }
            block.text = textDocument(reportPdfBookmarkHtml(item, itemMedia, item.bookmarks.at(b)));
            blocks.push_back(std::move(block));
        }
    }
    for (ReportPdfBlock& block : blocks)
        block.height = block.stillPart(dpmm) + block.text->size().height();

    // Pages: an item moves to a new page when it does not fit on this one but would on a page of its own.
    const qreal pageHeight = page.height() - 2 * headerGap;
    int pageNumber = 0;
    qreal y = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
        ReportPdfBlock& block = blocks[k];
        qreal needed = block.height;
        // At an item's details, adds up the whole item with its bookmarks and the gaps between
        // them. With 2000 of the page used, an item of 1500 moves to the next page, while one of
        // 4000 starts here because no page could hold it whole.
        if (block.bookmark < 0 && block.item >= 0) {
            for (size_t n = k + 1; n < blocks.size() && blocks[n].item == block.item; ++n)
                needed += blockGap + blocks[n].height;
            if (y > 0 && y + needed > pageHeight && needed <= pageHeight) {
                ++pageNumber;
                y = 0;
            }
        }
        // One that runs over pages anyway starts here when its still and some lines fit.
        const bool runsOver = block.height > pageHeight && pageHeight - y - block.stillPart(dpmm) >= pageHeight / 4;
        // With y at zero the block is already at the top, and turning the page would leave an
        // empty one behind.
        if (y > 0 && y + block.height > pageHeight && !runsOver) {
            ++pageNumber;
            y = 0;
        }
        block.page = pageNumber;
        block.top = y;
        if (block.height <= pageHeight - y) {
            // The gap may carry y past the page's end; the next block then fails the height test
            // and starts a new page.
            y += block.height + blockGap;
            continue;
        }
        // Taller than a page: its text runs on over the next pages, cut between lines.
        block.cuts = reportPdfCuts(*block.text, pageHeight - y - block.stillPart(dpmm), pageHeight);
        // Each cut starts one more page, so two cuts put the next block two pages on, below the
        // text left after the last cut.
        pageNumber += int(block.cuts.size());
        y = (block.cuts.isEmpty() ? block.height : block.text->size().height() - block.cuts.last()) + blockGap;
    }
    const int pageCount = pageNumber + 1;

    QPainter painter;
    // Starting the painter also opens the first page, so newPage() is called only for the ones
    // after it.
    if (!painter.begin(&writer)) {
        *reason = QStringLiteral("The PDF could not be started.");
        file.cancelWriting();
        return false;
    }
    QFont small = font;
    small.setPointSizeF(8);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    // Saves and restores the painter, so its font and grey pen don't reach the blocks. The number
    // counts from zero and is printed from one.
    const auto decorate = [&](int number, const QString& playlist) {
        painter.save();
        painter.setFont(small);
        painter.setPen(QColor(96, 96, 96));
        const qreal lineHeight = QFontMetricsF(small, &writer).height();
        painter.drawText(QRectF(0, 0, width, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, playlist);
        painter.drawText(QRectF(0, 0, width, lineHeight), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("Review Report"));
        painter.drawText(QRectF(0, page.height() - lineHeight, width, lineHeight), Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("Page %1 of %2").arg(number + 1).arg(pageCount));
        painter.restore();
    };
    // The title block belongs to no item and names the playlists together.
    const auto playlistOf = [&](const ReportPdfBlock& block) {
        return block.item >= 0 ? contents.items.at(block.item).playlistName : contents.playlistNames.join(", ");
    };

    // Dark text on paper whatever the application's appearance.
    QPalette paper;
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
        paper.setColor(role, QColor(32, 32, 32));
    paper.setColor(QPalette::Link, QColor(20, 80, 200));
    paper.setColor(QPalette::LinkVisited, QColor(110, 40, 160));
    int current = 0;
    // The first page gets its header here, as the loop below decorates only pages it turns to.
    decorate(0, blocks.empty() ? QString() : playlistOf(blocks.front()));
    for (const ReportPdfBlock& block : blocks) {
        // Asked once per block, so a cancel waits until the block being painted is finished. The
        // painter ends before the file is discarded, since it still writes to it.
        if (cancelled && cancelled()) {
            painter.end();
            file.cancelWriting();
            *reason = QStringLiteral("The report was cancelled.");
            return false;
        }
        // Catches up with the page the layout chose. Pages turned for cuts have already been
        // counted in current.
        while (current < block.page) {
            writer.newPage();
            ++current;
            decorate(current, playlistOf(block));
        }
        qreal top = headerGap + block.top;
        if (!block.still.isEmpty()) {
            const QImage image = QImage::fromData(media.value(block.item).stills.value(block.bookmark), "JPEG");
            painter.drawImage(QRectF(QPointF(0, top), block.still), image);
            top += block.stillPart(dpmm);
        }
        const qreal textHeight = block.text->size().height();
        // One piece more than there are cuts: cuts at 580 and 1580 in a text 2500 high give 0 to
        // 580, 580 to 1580 and 1580 to 2500 on three pages. A block without cuts is drawn once,
        // whole.
        for (qsizetype piece = 0; piece <= block.cuts.size(); ++piece) {
            if (piece > 0) {
                writer.newPage();
                ++current;
                decorate(current, playlistOf(block));
                top = headerGap;
            }
            const qreal from = piece == 0 ? 0 : block.cuts.at(piece - 1);
            const qreal to = piece == block.cuts.size() ? textHeight : block.cuts.at(piece);
            painter.save();
            // Shifts the document so that the height where this piece begins lands at top.
            painter.translate(0, top - from);
            // Inset, so that the lines touching a cut are drawn on one side only: text
            // outside a clip is still written into the PDF.
            const QRectF shown(0, from + 0.5, width, std::max<qreal>(to - from - 1, 0));
            painter.setClipRect(shown);
            QAbstractTextDocumentLayout::PaintContext context;
            // Given to the layout as well as the painter: the layout can then leave out lines
            // beyond the piece, which the painter's clip alone would only hide.
            context.clip = shown;
            context.palette = paper;
            block.text->documentLayout()->draw(&painter, context);
            painter.restore();
        }
    }
    // Ending the painter writes the closing part of the PDF, so it has to come before the commit.
    painter.end();
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

}
