#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// Numbered stills that belong together: files of one folder whose names end in a
// frame number before the extension ("shot.1001.exr", "shot_1001.exr",
// "shot1001.dpx"), with the same text before the number and the same extension.
//
// A number with a leading zero fixes the padding at its width ("0999" is padded
// to 4; "1000" and "10000" continue it). A number without one fits any padding up
// to its width, so unpadded 999 and 1000 are one sequence. A '-' right after a
// '.' or '_' separator (or at the start) makes the frame negative ("shot.-0005.exr").
// Numbers have at most 9 digits. Only the still formats of frames form sequences
// (EXR, DPX, Cineon, TIFF, PNG, JPEG, TGA, BMP, SGI, JPEG 2000, WebP, HDR), never movies.
// Gaps are allowed: the sequence runs from its first to its last number.
struct FrameSequence {
    QString folder;        // absolute folder, no trailing separator; empty for bare names
    QString prefix;        // text before the number, separator included ("shot.")
    QString suffix;        // text after it, the extension's dot included (".exr")
    int padding = 1;       // digits the numbers are written with at least (1: unpadded)
    std::vector<qint64> frames;  // numbers present, ascending, at least two

    qint64 first() const { return frames.front(); }
    qint64 last() const { return frames.back(); }
    // Frames from first to last, gaps included.
    qint64 length() const { return last() - first() + 1; }
    qint64 missingCount() const { return length() - qint64(frames.size()); }
    bool contains(qint64 frame) const;
    // Runs of absent numbers between first and last, as [from, to] pairs.
    std::vector<std::pair<qint64, qint64>> gaps() const;

    QString fileName(qint64 frame) const;   // the name frame would have, present or not
    QString filePath(qint64 frame) const;   // folder + name
    QString firstFilePath() const { return filePath(first()); }
    // Every present file, in frame order.
    QStringList filePaths() const;
    // "shot.[1001-1096].exr"
    QString patternName() const;
    // The gaps as "1045, 1050-1052"; empty when there is none.
    QString gapsText() const;
};

namespace FrameSequences {

// The name split at its frame number; empty when it does not end in one.
struct NumberedName {
    QString prefix;
    QString suffix;
    qint64 frame = 0;
    int digits = 0;         // digits written, sign excluded
    bool fixedWidth = false;  // a leading zero fixes the padding at digits
};
std::optional<NumberedName> splitName(const QString& fileName);

// One group of names: a sequence (two or more frames) or a single file that is none.
struct Group {
    std::optional<FrameSequence> sequence;
    QString single;  // the name, when sequence is empty
};

// Groups the names of one folder (names only, no separators); pure. Groups come
// in the order of their first name in names; sequences get folder as theirs.
std::vector<Group> group(const QStringList& names, const QString& folder = {});
// The sequence the name belongs to among its siblings (names of the same folder,
// the name itself may be among them); empty when it forms none.
std::optional<FrameSequence> sequenceOf(const QString& name, const QStringList& siblings,
                                        const QString& folder = {});
// The sequences among a folder's regular files, by the name of each of their
// frames. A listing is reused while the folder's modification time stays and the
// listing was taken well after it (a file added or removed moves the time), so
// the items of one folder share one listing. Any thread.
using SequencesByName = QHash<QString, std::shared_ptr<const FrameSequence>>;
std::shared_ptr<const SequencesByName> sequencesInFolder(const QString& folder);
// The same for a file on disk, among the files of its folder. Any thread.
std::optional<FrameSequence> find(const QString& path);

}
