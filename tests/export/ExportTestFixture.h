#pragma once

#include "export/EdlExporter.h"
#include "export/ManifestExporter.h"
#include "export/NotesExporter.h"
#include "model/Timecode.h"
#include "support/SessionFixture.h"

#include <QFile>

// The exporters on a session with a scripted interaction and a fake main
// window, and small makers for the items and bookmarks the export tests need.
class ExportTest : public SessionFixture {
protected:
    MoviePtr item(const QString& fileName, float fps = 24, qint64 durationFrames = 0)
    {
        MoviePtr movie = Movie::initWithString(makeFile("media/" + fileName, 1));
        movie->setMMovieFPS(fps);
        movie->setMMovieDurationFrames(durationFrames);
        return movie;
    }

    // A bookmark of frames first to last, with the timecodes the viewer gives it.
    static BookmarkPtr bookmark(qint64 first, qint64 last, float fps, const QString& description = QString(),
                                const QString& note = QString())
    {
        BookmarkPtr b = Bookmark::initWithFirstFrame(first, last - first + 1, fps);
        b->setFirstTC(Timecode::stringFromFrameNumber(first, fps, nullptr));
        b->setLastTC(Timecode::stringFromFrameNumber(last, fps, nullptr));
        b->setOverlayString(description);
        b->setOverlayString2(note);
        return b;
    }

    // Answers the next save dialog with a path in the temporary folder.
    QString answerSave(const QString& fileName, int choice = 0)
    {
        const QString target = path(fileName);
        interaction.saveAnswers.enqueue(Interaction::SaveResult {target, choice});
        return target;
    }

    static QByteArray contents(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    NotesExporter notesExporter {session, interaction, window};
    EdlExporter edlExporter {session, interaction};
    ManifestExporter manifestExporter {session, interaction};
};
