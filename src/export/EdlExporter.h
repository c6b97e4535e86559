#pragma once

#include "model/Movie.h"
#include "platform/ui/Sender.h"

#include <QList>
#include <QString>

#include <optional>

class Interaction;
class Session;

// The EDL and the locator list of the items the item list shows that have
// bookmarks. A text that cannot be written in ASCII is reported, naming the
// first clip name or description at fault, and leaves any file there alone;
// a file that cannot be written is reported.
class EdlExporter {
public:
    static inline const QString noBookmarksMessage =
        QStringLiteral("Use Bookmarks to set in and out points for each movie in the EDL");

    EdlExporter(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    void exportEDL(const Sender& sender);
    void exportLocatorList(const Sender& sender);

    // The ASCII bytes of a text, or the refusal (message, informative text)
    // naming the first text at fault.
    struct Refusal {
        QString message;
        QString informativeText;
    };
    static std::optional<QByteArray> asciiOrRefusal(const QString& text, const QList<MoviePtr>& movies,
                                                    const QString& title, bool locatorList, Refusal* refusal);

private:
    enum class Kind { Edl, LocatorList };
    void exportList(Kind kind);

    Session& m_session;
    Interaction& m_interaction;
};
