#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QString>

class Interaction;
class Session;

// Writes a movie bundle (.trm) of the first selected item: a folder holding
// "data.trs" (root {"movie": item}; its location fields still name the
// original media) and a byte copy of the media under the item's file name,
// with the item's thumbnail, or the filmstrip, as folder icon where the
// desktop supports one. A bundle that cannot be written, or whose media
// cannot be found or copied, is reported naming the file and the reason.
class MovieBundleExporter {
public:
    static inline const QString dataFileName = QStringLiteral("data.trs");
    static inline const QString progressTitle = QStringLiteral("Exporting Tellreel Movie");
    static inline const QString progressText = QStringLiteral("Large files may take several minutes");

    MovieBundleExporter(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    // The name of the media copy inside a bundle: the item's file name (a
    // sequence's first frame) as a single path component; empty when the name
    // cannot be one.
    static QString mediaCopyName(const Movie& movie);

    void launchExport(const Sender& sender);
    void exportTMB(const Sender& sender);

private:
    void writeBundle(const MoviePtr& item, const QString& bundlePath);
    static bool copyOffTheMainThread(const QStringList& sources, const QStringList& targets, QString* reason);

    Session& m_session;
    Interaction& m_interaction;
};
