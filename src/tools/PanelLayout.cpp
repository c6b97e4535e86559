/*
 * Converts a panel layout to entries of the defaults store and back. Saving and loading build
 * their keys through the same helper, so what is written under a number is found again under that
 * number. The stored list of open panels doubles as the mark that a layout exists: loading asks
 * for it first and returns nothing without it. The viewer frame and the panel frames may each be
 * missing on their own, and a loaded layout then simply leaves them out.
 */
#include "PanelLayout.h"

#include "platform/settings/DefaultsStore.h"

namespace {
QString layoutKey(const QString& key, int number)
{
    // Number 2 turns "favouriteWidth" into "favouriteWidth2"; any other number uses the bare key.
    return number == 2 ? key + QLatin1Char('2') : key;
}

qint64 layoutInteger(const QString& key, int number)
{
    return DefaultsStore::standard().integerValue(layoutKey(key, number));
}

void setLayoutInteger(const QString& key, int number, qint64 value)
{
    DefaultsStore::standard().setValue(layoutKey(key, number), value);
}

QRect storedViewerFrame(int number)
{
    return QRect(int(layoutInteger("favouritePositionX", number)), int(layoutInteger("favouritePositionY", number)),
                 int(layoutInteger("favouriteWidth", number)), int(layoutInteger("favouriteHeight", number)));
}
}

const QStringList& PanelLayout::panelNames()
{
    static const QStringList names = {"gradingWindow", "drawingWindow", "bookmarkWindow",
                                      "optionsWindow", "notesWindow",   "playlistDrawer"};
    return names;
}

bool PanelLayout::keepsSize(const QString& panelName)
{
    return panelName == QLatin1String("notesWindow") || panelName == QLatin1String("bookmarkWindow");
}

bool PanelLayout::isSaved(int number)
{
    return DefaultsStore::standard().isStored(layoutKey("panelsToRestore", number));
}

void PanelLayout::save(int number) const
{
    DefaultsStore::standard().setValue(layoutKey("panelsToRestore", number), panelsToRestore);
    if (viewerFrame) {
        setLayoutInteger("favouriteWidth", number, viewerFrame->width());
        setLayoutInteger("favouriteHeight", number, viewerFrame->height());
        setLayoutInteger("favouritePositionX", number, viewerFrame->x());
        setLayoutInteger("favouritePositionY", number, viewerFrame->y());
    }
    for (auto it = panelFrames.cbegin(); it != panelFrames.cend(); ++it) {
        setLayoutInteger(it.key() + "_PositionX", number, it.value().x());
        setLayoutInteger(it.key() + "_PositionY", number, it.value().y());
        // The sizes of the other panels are dropped here even though panelFrames holds them.
        if (keepsSize(it.key())) {
            setLayoutInteger(it.key() + "_favouriteWidth", number, it.value().width());
            setLayoutInteger(it.key() + "_favouriteHeight", number, it.value().height());
        }
    }
    DefaultsStore::standard().synchronize();
}

std::optional<PanelLayout> PanelLayout::load(int number)
{
    if (!isSaved(number))
        return std::nullopt;
    PanelLayout layout;
    layout.panelsToRestore = DefaultsStore::standard().value(layoutKey("panelsToRestore", number)).toStringList();
    // The width key stands for the whole viewer frame, because save writes the four numbers
    // together.
    if (DefaultsStore::standard().isStored(layoutKey("favouriteWidth", number)))
        layout.viewerFrame = storedViewerFrame(number);
    for (const QString& name : panelNames()) {
        // A panel without a stored origin stays out of the map, so restoring does not move it.
        if (!DefaultsStore::standard().isStored(layoutKey(name + "_PositionX", number)))
            continue;
        QRect frame(int(layoutInteger(name + "_PositionX", number)), int(layoutInteger(name + "_PositionY", number)),
                    0, 0);
        // The other panels keep the 0 by 0 size, which must not be applied as a real one.
        if (keepsSize(name))
            frame.setSize(QSize(int(layoutInteger(name + "_favouriteWidth", number)),
                                int(layoutInteger(name + "_favouriteHeight", number))));
        layout.panelFrames.insert(name, frame);
    }
    return layout;
}

QRect PanelLayout::favouriteFrame()
{
    // Reads the four keys directly, so the list of open panels plays no part.
    return storedViewerFrame(1);
}
