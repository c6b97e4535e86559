/*
 * Builds one label per entry of a static table of captions and functions, then fills the labels by
 * running those functions on the selected item, with the colour space row kept last.
 */
#include "ItemInfoBox.h"

#include "platform/settings/Settings.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>

namespace {
struct Field {
    const char* label;
    QString (*value)(const Movie&);
};

// The order here is the order of the rows, and show pairs fields[i] with m_values[i], so a new
// entry needs no other change.
const Field fields[] = {
    {"Name", [](const Movie& m) { return m.filenameString(); }},
    {"Path", [](const Movie& m) { return m.filepathString(); }},
    {"Resolution", [](const Movie& m) { return m.mMovieResolutionString(); }},
    {"Frame Rate", [](const Movie& m) { return m.frameRateText(); }},
    {"Duration", [](const Movie& m) { return m.durationText(); }},
    {"Size", [](const Movie& m) { return m.fileSizeText(); }},
    {"Video", [](const Movie& m) { return m.videoCodec(); }},
    {"Audio", [](const Movie& m) {
         // What the item plays, when it is not its own sound.
         if (m.movieHasUserAudio())
             return QStringLiteral("Linked: %1").arg(QFileInfo(m.userAudioPath()).fileName());
         // Linked audio is tested before this, so an item with both shows the linked file.
         if (m.shouldRemoveAudioTracks())
             return QStringLiteral("Removed");
         // With no audio codec, the channel count and sample rate are left out.
         if (m.audioCodec() == QLatin1String("none"))
             return m.audioCodec();
         return QStringList {m.audioCodec(), m.audioChannelCount(), m.audioSampleRate()}.join(QStringLiteral(", "));
     }},
    {"Flag", [](const Movie& m) { return Settings::flagLabel(m.flagString()); }},
    {"Status", [](const Movie& m) {
         // A missing item shows its status alone, even if it is also marked unreadable.
         if (m.isUnreadable() && !m.isMissing())
             return QStringLiteral("%1: %2").arg(m.statusText(), m.mediaProblem());
         // simplified turns line breaks in the status into single spaces.
         return m.statusText().simplified();
     }},
};
}

ItemInfoBox::ItemInfoBox(QFormLayout* layout)
{
    for (const Field& field : fields) {
        auto* value = new QLabel(layout->parentWidget());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setWordWrap(true);
        layout->addRow(QObject::tr(field.label), value);
        m_values << value;
    }
    m_colourSpace = std::make_unique<ItemColourSpaceField>(layout);
}

void ItemInfoBox::show(const MoviePtr& movie)
{
    for (int i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setText(movie ? fields[i].value(*movie) : QString());
    m_colourSpace->show(movie);
}
