/*
 * Renders the picture area, flashes it, asks for a file name and writes the image, in that order
 * within one call. The image exists before the save dialog opens, so the file shows the picture as
 * it was at the command, however long the dialog stays up. Every early return leaves the running
 * number as it was.
 */
#include "Snapshots.h"

#include "model/Movie.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "tools/SnapshotNaming.h"
#include "tools/SnapshotSurface.h"
#include "viewer/ViewerState.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QTimer>

#include <algorithm>
#include <cmath>

Snapshots::Snapshots(ViewerState& state, SnapshotSurface& surface, Interaction& interaction)
    : m_state(state)
    , m_surface(surface)
    , m_interaction(interaction)
{
}

void Snapshots::takeTimedSnapshot(const Sender&)
{
    // Passing this as the timer's context drops the pending call if the object is destroyed first,
    // so the lambda never runs on a dead pointer.
    QTimer::singleShot(captureDelayMs, this, [this] { takeSnapshot(Sender::none()); });
}

void Snapshots::takeSnapshot(const Sender&)
{
    const MoviePtr current = m_state.mCurrentMovie();
    const QSize area = m_surface.snapshotAreaSize();
    if (!current || area.isEmpty())
        return;
    const QSize size = SnapshotNaming::outputSize(area, Settings::snapshotImageScale.value(),
                                                  Settings::snapshotWidth.value());
    // Truncation can bring a tiny area down to nothing: a height of 3 at quarter size is 0.75, so
    // 0. A set width of zero or less ends here too.
    if (size.width() <= 0 || size.height() <= 0) {
        m_interaction.inform(QStringLiteral("The snapshot could not be taken."),
                             QStringLiteral("The snapshot size %1 x %2 has no pixels. Choose another size in the "
                                            "preferences.")
                                 .arg(size.width())
                                 .arg(size.height()));
        return;
    }
    const QImage image = m_surface.renderSnapshot(size);
    if (image.isNull()) {
        m_interaction.inform(QStringLiteral("The snapshot could not be taken."),
                             QStringLiteral("There is not enough memory for an image of %1 x %2 pixels.")
                                 .arg(size.width())
                                 .arg(size.height()));
        return;
    }
    m_surface.showSnapshotFlash(flashOpacity);
    // Must be started before runSavePanel, which returns only with the user's answer; started
    // after it, the flash would stay over the picture while the dialog is open.
    QTimer::singleShot(flashMs, this, [this] { flashScreen(); });

    // Read once, so that the suggested name and the decision to count at the end follow the same
    // template.
    const QString format = Settings::snapshotFilenameFormat.value();
    const SnapshotNaming::FileType type = SnapshotNaming::fileType(Settings::snapshotFileFormat.value());
    QString base = SnapshotNaming::baseName(current->filenameString(), Settings::snapshotNameSource.value(),
                                            Settings::snapshotName.value());
    if (!m_compareFileName.isEmpty())
        base = SnapshotNaming::compareBaseName(base, m_compareFileName);
    Interaction::SaveRequest request;
    request.title = QStringLiteral("Save Snapshot As...");
    request.prompt = QStringLiteral("Save Snapshot");
    // The number is only part of a suggestion: a successful save under a counting template uses it
    // up even if the user typed another name.
    request.fileName = SnapshotNaming::fileName(base, format, m_state.currentFrameNumber(), m_snapshotNumber,
                                                type.extension);
    request.allowedExtensions = {type.extension};
    request.canCreateDirectories = true;
    // A location that is not local, or whose folder no longer exists, is passed over and the
    // request keeps its default directory.
    const QUrl location = Settings::snapshotLocation.value();
    if (location.isLocalFile() && QFileInfo(location.toLocalFile()).isDir())
        request.directory = location.toLocalFile();
    const std::optional<Interaction::SaveResult> chosen = m_interaction.runSavePanel(request);
    if (!chosen || chosen->path.isEmpty())
        return;
    // write has to stand first: with the operands swapped, the frame-number template would
    // short-circuit and no file would be written.
    if (write(image, chosen->path, type.writerFormat) && SnapshotNaming::countsSnapshots(format))
        ++m_snapshotNumber;
}

bool Snapshots::write(const QImage& image, const QString& path, const QByteArray& format)
{
    // The format is given explicitly, so the file's type follows the setting and not whatever
    // extension the chosen path ends in.
    QImageWriter writer(path, format);
    if (format == "JPEG") {
        // The setting runs from 0 to 1 and the writer takes 0 to 100, so 0.8 becomes 80; the clamp
        // keeps a stray setting within that range.
        const float quality = std::clamp(Settings::compressionQuality.value(), 0.0f, 1.0f);
        writer.setQuality(static_cast<int>(std::lround(quality * 100.0f)));
    }
    // RGB32 carries no alpha, so PNG and TIFF files come out as opaque as JPEG, which cannot store
    // transparency.
    const QImage opaque = image.convertToFormat(QImage::Format_RGB32);
    if (writer.write(opaque))
        return true;
    m_interaction.informAboutFile(path, QStringLiteral("The snapshot could not be saved."),
                                  QStringLiteral("\"%1\" could not be written: %2.")
                                      .arg(QDir::toNativeSeparators(path), writer.errorString()));
    return false;
}

void Snapshots::flashScreen()
{
    m_surface.fadeSnapshotFlash();
}
