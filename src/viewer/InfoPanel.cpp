#include "InfoPanel.h"

#include <QFormLayout>
#include <QLabel>

namespace {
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

QString InfoPanel::value(const QString& label) const
{
    for (const auto& [name, field] : m_values)
        if (name == label)
            return field->text();
    return {};
}

void InfoPanel::showItem(const MoviePtr& movie)
{
    const auto set = [this](const QString& label, const QString& text) {
        for (const auto& [name, field] : m_values)
            if (name == label)
                field->setText(text);
    };
    if (!movie) {
        for (const auto& entry : std::as_const(m_values))
            entry.second->clear();
        return;
    }
    set("Codec", movie->videoCodec());
    set("Size", movie->mMovieWidth() > 0 ? QStringLiteral("%1 x %2").arg(movie->mMovieWidth()).arg(movie->mMovieHeight())
                                         : QString());
    set("Frame Rate", movie->mMovieFPS() > 0 ? QString::number(double(movie->mMovieFPS()), 'f', 3) + " fps" : QString());
    set("Duration", movie->durationText());
    set("File", movie->filepathString());
}

void InfoPanel::showTimecode(const QString& timecode)
{
    for (const auto& [name, field] : m_values)
        if (name == QLatin1String("Timecode"))
            field->setText(timecode);
}
