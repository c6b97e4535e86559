#pragma once

#include "platform/ui/Sender.h"

class PlaylistController;

// The manifest of the item list as shown, named after the first selected
// playlist and the session title. A file that cannot be written is reported.
class ManifestExporter {
public:
    explicit ManifestExporter(PlaylistController& controller) : m_controller(controller) {}

    void exportPlaylistManifest(const Sender& sender);

private:
    PlaylistController& m_controller;
};
