#pragma once

#include "export/EdlDocument.h"
#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QString>

#include <optional>

class Interaction;
class Session;

// The EDL and the locator list of the items the item list shows that have
// bookmarks. A clip name outside ASCII refuses the export, naming it, and
// leaves any file there alone; descriptions and the title are written in
// ASCII, and the user is told afterwards which were changed. A file that
// cannot be written is reported.
class EdlExporter {
public:
    static inline const QString noBookmarksMessage =
        QStringLiteral("Use Bookmarks to set in and out points for each movie in the EDL");

    EdlExporter(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    void exportEDL(const Sender& sender);
    void exportLocatorList(const Sender& sender);

    // What an alert about a list says.
    struct Message {
        QString message;
        QString informativeText;
    };
    // The refusal of a list whose clip names are not all ASCII, naming the first.
    static std::optional<Message> clipNameRefusal(const QList<MoviePtr>& movies, bool locatorList);
    // What the user is told of the texts written in ASCII, when any was changed.
    static std::optional<Message> foldingNotice(const QList<EdlDocument::Folding>& foldings, bool locatorList);

private:
    enum class Kind { Edl, LocatorList };
    void exportList(Kind kind);

    Session& m_session;
    Interaction& m_interaction;
};
