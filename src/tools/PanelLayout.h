#pragma once

#include <QMap>
#include <QRect>
#include <QStringList>

#include <optional>

// One of the two saved panel layouts as stored in the defaults store: the
// names of the panels open when saved, the viewer window's frame (the
// "favourite" keys, absent when saved in full screen) and the frames of the
// panels. Layout 2 uses layout 1's keys with "2" appended. Frames are in the
// desktop's top-left coordinates; the grading, drawing tools and options
// panels keep only their origins, the notes and bookmark panels their sizes
// too. Main thread only (the defaults store).
struct PanelLayout {
    // The panel names in the order they are saved and restored.
    static const QStringList& panelNames();
    // The panels whose size is part of the layout.
    static bool keepsSize(const QString& panelName);

    QStringList panelsToRestore;
    std::optional<QRect> viewerFrame;
    QMap<QString, QRect> panelFrames;

    // Whether layout `number` (1 or 2) has ever been saved.
    static bool isSaved(int number);
    // Writes the layout's keys; a viewer frame left out keeps the stored one.
    void save(int number) const;
    // The stored layout; nothing when it was never saved.
    static std::optional<PanelLayout> load(int number);
    // The viewer frame of layout 1's "favourite" keys, also the size preset's.
    static QRect favouriteFrame();
};
