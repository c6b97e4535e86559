#pragma once

#include "platform/ui/Sender.h"

#include <QString>

class Interaction;
class Session;

// The selected playlist as an OpenTimelineIO timeline, its items in list order,
// the timecode tracks read behind the progress panel. A file that cannot be
// written is reported.
class OtioExporter {
public:
    static inline const QString otioTitle = QStringLiteral("OpenTimelineIO...");

    OtioExporter(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    void exportOpenTimelineIO(const Sender& sender);

private:
    Session& m_session;
    Interaction& m_interaction;
};
