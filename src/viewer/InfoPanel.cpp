/*
 * Builds one selectable text row per entry of a fixed label list and later fills the rows by
 * looking them up by label text. A new item rewrites the rows for the file itself, while the
 * timecode arrives through its own call.
 */
#include "InfoPanel.h"

#include <QFormLayout>
#include <QLabel>

namespace {
// Rows are found by exact text, so a label renamed here must be renamed in showItem and
// showTimecode too.
const char* const infoLabels[] = {"Codec", "Size", "Frame Rate", "Duration", "Timecode", "File"};
}

InfoPanel::InfoPanel(QWidget* parent) : TRPanel(QStringLiteral("Information"), parent)
{
    auto* form = new QFormLayout(this);
    for (const char* label : infoLabels) {
        auto* value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setFocusPolicy(Qt::NoFocus);
        form->addRow(QString::fromLatin1(label) + QLatin1Char(':'), value);
        m_values << qMakePair(QString::fromLatin1(label), value);
    }
    resize(340, 170);
}

QLabel* InfoPanel::field(const QString& label) const
{
    for (const auto& [name, value] : m_values)
        if (name == label)
            return value;
    return nullptr;
}

QString InfoPanel::value(const QString& label) const
{
    const QLabel* shown = field(label);
    return shown ? shown->text() : QString();
}

void InfoPanel::showItem(const MoviePtr& movie)
{
    if (!movie) {
        // With no item the timecode row is emptied as well.
        for (const auto& entry : std::as_const(m_values))
            entry.second->clear();
        return;
    }
    field("Codec")->setText(movie->videoCodec());
    // A width of 0 leaves the row empty instead of reading "0 x 0".
    field("Size")->setText(movie->mMovieWidth() > 0
                               ? QStringLiteral("%1 x %2").arg(movie->mMovieWidth()).arg(movie->mMovieHeight())
                               : QString());
    // Three decimals keep 23.976 apart from 24.000.
    field("Frame Rate")->setText(
        movie->mMovieFPS() > 0 ? QString::number(double(movie->mMovieFPS()), 'f', 3) + " fps" : QString());
    field("Duration")->setText(movie->durationText());
    field("File")->setText(movie->filepathString());
}

void InfoPanel::showTimecode(const QString& timecode)
{
    field("Timecode")->setText(timecode);
}
