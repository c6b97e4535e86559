#pragma once

#include "platform/ui/Sender.h"

class Interaction;
class Session;

// The manifest of the item list as shown, named after the first selected
// playlist and the session title. A file that cannot be written is reported.
class ManifestExporter {
public:
    ManifestExporter(Session& session, Interaction& interaction) : m_session(session), m_interaction(interaction) {}

    void exportPlaylistManifest(const Sender& sender);

private:
    Session& m_session;
    Interaction& m_interaction;
};
