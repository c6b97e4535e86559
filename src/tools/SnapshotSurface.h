#pragma once

#include <QImage>
#include <QSize>

// The picture area as the snapshot sees it: its size, its composition
// rendered offscreen at a given size, and the white flash over it. While no
// window is open the size is empty, the render a null image and the flash
// does nothing. Main thread only.
class SnapshotSurface {
public:
    virtual ~SnapshotSurface() = default;

    virtual QSize snapshotAreaSize() const = 0;
    // The picture with its grade, placement and mirrors, the drawings and the
    // mask bars, rendered into exactly `pixels` (never read from the screen).
    virtual QImage renderSnapshot(QSize pixels) = 0;
    // The flash at once at `opacity`, and its fade to nothing.
    virtual void showSnapshotFlash(float opacity) = 0;
    virtual void fadeSnapshotFlash() = 0;
};
