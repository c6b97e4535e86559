/*
 * Resolves a still's path to its sequence's first file or pattern name while the setting is on,
 * and to the plain file otherwise. The setting is read on each call, but SequenceMode gets it only
 * through applySequenceSettings(), which must run again after a change.
 */
#include "Movie.h"

#include "platform/media/SequenceMode.h"
#include "platform/settings/Settings.h"

#include <QFileInfo>

// Items of numbered-still sequences.

QString Movie::itemPathFor(const QString& path)
{
    if (!Settings::treatNumberedStillsAsSequences.value())
        return path;
    const std::optional<FrameSequence> sequence = FrameSequences::find(path);
    return sequence ? sequence->firstFilePath() : path;
}

QString Movie::itemNameFor(const QString& path)
{
    if (Settings::treatNumberedStillsAsSequences.value()) {
        if (const std::optional<FrameSequence> sequence = FrameSequences::find(path))
            return sequence->patternName();
    }
    return QFileInfo(path).fileName();
}

void Movie::applySequenceSettings()
{
    SequenceMode::setNumberedStillsAsSequences(Settings::treatNumberedStillsAsSequences.value());
    SequenceMode::setDefaultFrameRate(Settings::sequenceFrameRate.value());
}

std::optional<FrameSequence> Movie::frameSequence() const
{
    if (!Settings::treatNumberedStillsAsSequences.value() || m_filepathString.isEmpty())
        return std::nullopt;
    return FrameSequences::find(m_filepathString);
}

// Uses the path's own file name, not the sequence pattern that itemNameFor() may give;
// m_filenameString serves only when the path is empty.
QString Movie::searchName() const
{
    return m_filepathString.isEmpty() ? m_filenameString : QFileInfo(m_filepathString).fileName();
}
