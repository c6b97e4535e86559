#pragma once

#include "platform/ui/Sender.h"

#include <QObject>
#include <QString>

class Interaction;
class SnapshotSurface;
class ViewerState;

// Snapshots of the viewer's picture area: the composition rendered offscreen
// at the size of "snapshotImageScale", a short white flash, the name
// suggested by the naming rules (SnapshotNaming), a save dialog ("Save
// Snapshot As...", starting in the chosen snapshot location when one is set)
// and the image written as JPEG (with "compressionQuality"), PNG or TIFF.
// The running number starts at 1 for the run and counts only the snapshots
// saved under the snapshot-number template; a cancelled or failed save uses
// none. A save that fails is reported, naming the file and the reason.
// Main thread only; the two delays are one-shot timers, so they also fire
// while a menu or a dialog runs.
class Snapshots : public QObject {
    Q_OBJECT
public:
    static constexpr int captureDelayMs = 100;
    static constexpr int flashMs = 200;
    static constexpr float flashOpacity = 0.6f;

    Snapshots(ViewerState& state, SnapshotSurface& surface, Interaction& interaction);

    // The user's command: takeSnapshot once the menu or key has gone.
    void takeTimedSnapshot(const Sender& sender);
    void takeSnapshot(const Sender& sender);
    // The flash fades out.
    void flashScreen();

    qint64 snapshotNumber() const { return m_snapshotNumber; }
    // While two versions are compared, the other one's file name: snapshots are
    // named A's base name, "_vs_" and B's. Empty when not comparing.
    void setCompareFileName(const QString& fileName) { m_compareFileName = fileName; }

private:
    bool write(const QImage& image, const QString& path, const QByteArray& format);

    ViewerState& m_state;
    SnapshotSurface& m_surface;
    Interaction& m_interaction;
    qint64 m_snapshotNumber = 1;
    QString m_compareFileName;
};
