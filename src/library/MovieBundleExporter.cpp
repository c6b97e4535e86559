/*
 * Turns the first selected item into a bundle folder: exportTMB() asks for the path, and
 * writeBundle() makes the folder, writes the item's record, copies the media and sets the icon, in
 * that order. Failing at the folder or the record ends the export, while a media problem is
 * reported and leaves the record in place. The media copy runs on a worker thread while a local
 * event loop holds the caller, so the steps still run strictly one after another.
 */
#include "MovieBundleExporter.h"

#include "export/ExportAlerts.h"
#include "platform/files/ExportFile.h"
#include "platform/files/FrameSequence.h"
#include "platform/files/FolderIcon.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/NotificationCenter.h"
#include "session/Session.h"
#include "session/SessionFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>

#include <filesystem>
#include <system_error>

namespace {
QString withoutExtension(const QString& name)
{
    // A dot at position 0 is part of the name: "clip.v2.mov" gives "clip.v2", but ".mov" stays
    // whole.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

// The bundle folder, or the reason it cannot be had; an existing folder is reused.
bool makeFolder(const QString& path, QString* reason)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isDir()) {
        *reason = QStringLiteral("A file of that name is in the way.");
        return false;
    }
    std::error_code error;
    // Makes one level only, so the parent folder must already exist.
    std::filesystem::create_directory(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    // Asks the disk again, since info was read before the folder was made. An existing folder
    // passes here too, whatever create_directory returned.
    if (QFileInfo(path).isDir())
        return true;
    *reason = QString::fromStdString(error.message());
    return false;
}
}

QString MovieBundleExporter::mediaCopyName(const Movie& movie)
{
    // A sequence's item is named by its pattern; its copy is found by its first frame.
    const QString stored = movie.searchName();
    // Differing names alone do not make a sequence; the stored name must also split as a numbered
    // one.
    const bool sequenceItem = stored != movie.filenameString() && FrameSequences::splitName(stored);
    const QString name = sequenceItem ? stored : movie.filenameString();
    // The refused names would lead out of the bundle, stand for a folder, or collide with the
    // record that writeBundle() puts there before the media.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name == dataFileName)
        return {};
    return name;
}

void MovieBundleExporter::launchExport(const Sender&)
{
    exportTMB(Sender::none());
}

bool MovieBundleExporter::copyOffTheMainThread(const QStringList& sources, const QStringList& targets,
                                               QString* reason)
{
    // A movie can take minutes to copy: the window keeps painting meanwhile, but
    // takes no input until the bundle is complete.
    bool copied = false;
    // sources[i] goes to targets[i], so both lists need the same length and order. The first
    // failure ends the loop, and an empty list counts as copied.
    QThread* worker = QThread::create([&] {
        copied = true;
        for (qsizetype i = 0; copied && i < sources.size(); ++i)
            copied = ExportFile::copy(sources[i], targets[i], reason);
    });
    QEventLoop loop;
    // Connected before start() so that the end of a very short copy is not missed: the loop lives
    // in this thread, so the quit stays queued until exec() runs.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread has really ended, and a QThread must not be
    // deleted while it still runs.
    worker->wait();
    delete worker;
    return copied;
}

void MovieBundleExporter::exportTMB(const Sender&)
{
    if (const MoviePtr movie = m_session.movieArrayController().firstSelectedObject()) {
        Interaction::SaveRequest request;
        request.title = "Export Tellreel Movie";
        request.prompt = "Export";
        request.canCreateDirectories = true;
        request.allowedExtensions = {"trm"};
        request.fileName = withoutExtension(movie->filenameString()) + ".trm";
        if (const auto chosen = m_interaction.runSavePanel(request)) {
            m_interaction.showProgress(progressTitle, progressText, 0);
            writeBundle(movie, chosen->path);
        }
    }
    // Sent also with nothing selected or the panel cancelled, and after the early returns of
    // writeBundle(), which therefore need no closing of their own.
    emit NotificationCenter::instance().closeProgressWindow();
}

void MovieBundleExporter::writeBundle(const MoviePtr& item, const QString& bundlePath)
{
    Interaction& interaction = m_interaction;
    const Movie& movie = *item;
    QString reason;
    if (!makeFolder(bundlePath, &reason)) {
        ExportAlerts::reportWriteFailure(interaction, bundlePath, reason);
        return;
    }
    const QDir bundle(bundlePath);
    const QString dataPath = bundle.filePath(dataFileName);
    if (!SessionFile::writeMovieBundleData(dataPath, item, &reason)) {
        ExportAlerts::reportWriteFailure(interaction, dataPath, reason);
        return;
    }

    const QString copyName = mediaCopyName(movie);
    // With an empty copyName this path serves only to name the file in the report below.
    const QString copyPath = bundle.filePath(copyName.isEmpty() ? movie.filenameString() : copyName);
    if (const QString media = movie.mediaPath(); !media.isEmpty() && QFileInfo::exists(media)) {
        // A sequence's bundle holds every frame under its own name.
        QStringList sources {media};
        QStringList targets {copyPath};
        // Both must agree: numbered neighbours on disk do not count unless the item itself reports
        // a sequence. The single source and target are then replaced by one pair per frame.
        if (const std::optional<FrameSequence> sequence = FrameSequences::find(media); sequence && movie.frameSequence()) {
            sources = sequence->filePaths();
            targets.clear();
            for (qint64 frame : sequence->frames)
                targets << bundle.filePath(sequence->fileName(frame));
        }
        if (copyName.isEmpty())
            ExportAlerts::reportWriteFailure(interaction, copyPath, "The file name cannot name a file in the bundle.");
        else if (!copyOffTheMainThread(sources, targets, &reason))
            ExportAlerts::reportWriteFailure(interaction, copyPath, reason);
    } else {
        interaction.runAlert({QStringLiteral("The media file of \"%1\" could not be found.").arg(movie.filenameString()),
                              QStringLiteral("The bundle \"%1\" holds the review data only.").arg(bundlePath),
                              {"Okay"},
                              Interaction::Style::Warning,
                              false,
                              movie.filepathString()});
    }

    // Reached after a failed or missing media copy as well, since the folder and its record exist
    // by then.
    FolderIcon::set(bundlePath, movie.thumbnail().isNull() ? ImageLibrary::image("TRM_filmstrip.png") : movie.thumbnail());
}
