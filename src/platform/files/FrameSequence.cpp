/*
 * Finds numbered stills among file names and describes each run as a sequence that can rebuild the
 * name of any frame. A name is split into prefix, number and suffix; names with equal prefix and
 * suffix share a bucket, and each bucket is divided by padding width into sequences and leftover
 * single files. A path on disk takes the same route through a listing of its folder, kept in a
 * small cache that threads share under a mutex. Grouping itself reads no disk and no shared state.
 */
#include "FrameSequence.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

bool FrameSequence::contains(qint64 frame) const
{
    // Relies on frames being ascending; groupBucket() fills them from an ordered map.
    return std::binary_search(frames.begin(), frames.end(), frame);
}

std::vector<std::pair<qint64, qint64>> FrameSequence::gaps() const
{
    std::vector<std::pair<qint64, qint64>> runs;
    // Starting at 1 compares each frame with the one before, so an empty list gives no runs.
    // Frames 1001, 1002 and 1005 give one run, 1003 to 1004.
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i] > frames[i - 1] + 1)
            runs.emplace_back(frames[i - 1] + 1, frames[i] - 1);
    }
    return runs;
}

QString FrameSequence::fileName(qint64 frame) const
{
    // The sign stays outside the padding: frame -5 with padding 4 gives "-0005". A number wider
    // than the padding is kept whole, so 10000 stays "10000".
    const QString digits = QString::number(frame < 0 ? -frame : frame).rightJustified(padding, QLatin1Char('0'));
    return prefix + (frame < 0 ? QStringLiteral("-") : QString()) + digits + suffix;
}

QString FrameSequence::filePath(qint64 frame) const
{
    return folder.isEmpty() ? fileName(frame) : folder + QLatin1Char('/') + fileName(frame);
}

QStringList FrameSequence::filePaths() const
{
    QStringList paths;
    paths.reserve(qsizetype(frames.size()));
    for (qint64 frame : frames)
        paths << filePath(frame);
    return paths;
}

QString FrameSequence::patternName() const
{
    // Cutting prefix and suffix off the full names leaves the numbers with sign and padding: -5 to
    // 10 with padding 4 becomes "shot.[-0005-0010].exr". frames must not be empty here.
    const QString first = fileName(frames.front()).mid(prefix.size());
    const QString last = fileName(frames.back()).mid(prefix.size());
    return prefix + QLatin1Char('[') + first.chopped(suffix.size()) + QLatin1Char('-') + last.chopped(suffix.size())
           + QLatin1Char(']') + suffix;
}

QString FrameSequence::gapsText() const
{
    QStringList parts;
    for (const auto& [from, to] : gaps())
        parts << (from == to ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(to));
    return parts.join(QStringLiteral(", "));
}

namespace FrameSequences {

namespace {
constexpr int maximumFrameDigits = 9;

struct NumberedEntry {
    QString name;
    NumberedName split;
    qsizetype order = 0;
};

struct FolderListing {
    QDateTime modified;
    QDateTime listed;
    std::shared_ptr<const SequencesByName> sequences;
};

// A folder's time stamp moves in coarse steps: a listing taken soon after its last
// change may miss a file added in the same step, so only a later one is kept.
constexpr qint64 settledListingMs = 2000;
}

std::shared_ptr<const SequencesByName> sequencesInFolder(const QString& folder)
{
    constexpr qsizetype listingsKept = 16;
    // Never destroyed: engine threads may still open files while the program exits.
    static auto* mutex = new std::mutex;
    static auto* listings = new QHash<QString, FolderListing>;
    // The time stamp is read before the folder is listed. If it were read afterwards, a file added
    // in between could be missing from a listing that carries the newer stamp.
    const QDateTime modified = QFileInfo(folder).lastModified();
    {
        std::lock_guard lock(*mutex);
        // For a folder stamped 10:00:00, a listing taken at 10:00:01 is not reused, but one taken
        // at 10:00:02 or later is. An invalid stamp, as for a folder that does not exist, gives a
        // distance of 0 and is never reused.
        if (auto it = listings->constFind(folder); it != listings->constEnd() && it->modified == modified
                                                     && it->modified.msecsTo(it->listed) >= settledListingMs)
            return it->sequences;
    }
    const QDateTime listed = QDateTime::currentDateTimeUtc();
    // The folder is read and grouped without the lock, so a slow disk does not hold up other
    // threads. Two threads may list the same folder at once; the later one to finish replaces the
    // entry.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    auto byName = std::make_shared<SequencesByName>();
    for (Group& g : group(names, folder)) {
        if (!g.sequence)
            continue;
        auto sequence = std::make_shared<const FrameSequence>(std::move(*g.sequence));
        for (qint64 frame : sequence->frames)
            byName->insert(sequence->fileName(frame), sequence);
    }
    std::lock_guard lock(*mutex);
    // At the limit the whole cache is dropped. Callers that hold a listing keep it alive through
    // their shared pointer.
    if (listings->size() >= listingsKept)
        listings->clear();
    (*listings)[folder] = {modified, listed, byName};
    return byName;
}

namespace {
// The still formats frames are written in. A fixed list rather than the MIME
// database: this runs on engine threads, and animated or layered image types
// (GIF, SVG, PSD) are no frames.
bool formsSequences(const QString& fileName)
{
    // Plain characters, nothing to destroy: engine threads may still ask while the program exits.
    static constexpr const char* frameFormats[] = {"exr", "dpx", "cin", "tif", "tiff", "png", "jpg", "jpeg",
                                                   "tga", "bmp", "sgi", "rgb", "jp2", "j2k", "webp", "hdr"};
    const QString suffix = fileName.mid(fileName.lastIndexOf(QLatin1Char('.')) + 1);
    for (const char* format : frameFormats) {
        if (suffix.compare(QLatin1String(format), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// One bucket (same prefix and suffix) split by padding: fixed widths take the
// free numbers at least as wide as them; the rest are unpadded.
void groupBucket(const std::vector<NumberedEntry>& bucket, const QString& folder,
                 std::vector<std::pair<qsizetype, Group>>& out)
{
    std::vector<int> widths;
    for (const NumberedEntry& entry : bucket) {
        if (entry.split.fixedWidth)
            widths.push_back(entry.split.digits);
    }
    std::sort(widths.begin(), widths.end());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());

    // Width 0 holds the unpadded numbers.
    std::map<int, std::vector<const NumberedEntry*>> byWidth;
    for (const NumberedEntry& entry : bucket) {
        int width = 0;
        if (entry.split.fixedWidth) {
            width = entry.split.digits;
        } else {
            // widths is ascending, so the last one that fits wins: with widths 3 and 4, "1000"
            // joins 4 and "100" joins 3, while "99" fits neither and stays at 0.
            for (int w : widths) {
                if (w <= entry.split.digits)
                    width = w;
            }
        }
        byWidth[width].push_back(&entry);
    }

    for (auto& [width, members] : byWidth) {
        std::map<qint64, const NumberedEntry*> frames;
        std::vector<const NumberedEntry*> clashing;
        for (const NumberedEntry* entry : members) {
            // Two names can read as the same frame, such as "shot.0.exr" and "shot.-0.exr". The
            // first keeps the frame and the others become single files, so no name is dropped.
            if (!frames.emplace(entry->split.frame, entry).second)
                clashing.push_back(entry);
        }
        for (const NumberedEntry* entry : clashing)
            out.push_back({entry->order, Group {std::nullopt, entry->name}});
        if (frames.size() < 2) {
            for (const auto& [frame, entry] : frames)
                out.push_back({entry->order, Group {std::nullopt, entry->name}});
            continue;
        }
        FrameSequence sequence;
        sequence.folder = folder;
        sequence.prefix = members.front()->split.prefix;
        sequence.suffix = members.front()->split.suffix;
        int padding = width;
        qsizetype order = members.front()->order;
        for (const auto& [frame, entry] : frames) {
            sequence.frames.push_back(frame);
            // Unpadded numbers take the shortest width seen: 999 and 1000 give padding 3, which
            // still writes 1000 in full.
            if (width == 0)
                padding = padding == 0 ? entry->split.digits : std::min(padding, entry->split.digits);
            order = std::min(order, entry->order);
        }
        sequence.padding = std::max(1, padding);
        out.push_back({order, Group {std::move(sequence), QString()}});
    }
}
}

std::optional<NumberedName> splitName(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == fileName.size() - 1 || !formsSequences(fileName))
        return std::nullopt;
    qsizetype start = dot;
    // isDigit() also accepts digits of other scripts, hence the limit to ASCII. In "shot.1001.exr"
    // start moves back from 9 to 5, giving 4 digits.
    while (start > 0 && fileName.at(start - 1).isDigit() && fileName.at(start - 1).unicode() < 128)
        --start;
    const qsizetype digits = dot - start;
    if (digits == 0 || digits > maximumFrameDigits)
        return std::nullopt;
    NumberedName split;
    split.suffix = fileName.mid(dot);
    split.digits = int(digits);
    // A lone "0" has no padding to show, so it counts as unpadded.
    split.fixedWidth = digits > 1 && fileName.at(start) == QLatin1Char('0');
    split.frame = fileName.mid(start, digits).toLongLong();
    qsizetype prefixEnd = start;
    if (start > 0 && fileName.at(start - 1) == QLatin1Char('-')) {
        // A hyphen is a minus only after a separator: "shot.-0005.exr" gives frame -5 and prefix
        // "shot.", while "shot-0005.exr" gives frame 5 and prefix "shot-". Testing start == 1
        // first keeps the index start - 2 from going below zero.
        const bool separated = start == 1 || fileName.at(start - 2) == QLatin1Char('.')
                               || fileName.at(start - 2) == QLatin1Char('_');
        if (separated) {
            split.frame = -split.frame;
            prefixEnd = start - 1;
        }
    }
    split.prefix = fileName.left(prefixEnd);
    return split;
}

std::vector<Group> group(const QStringList& names, const QString& folder)
{
    std::vector<std::pair<qsizetype, Group>> groups;
    std::vector<std::vector<NumberedEntry>> buckets;
    QHash<QString, size_t> bucketOf;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const std::optional<NumberedName> split = splitName(names[i]);
        if (!split) {
            groups.push_back({i, Group {std::nullopt, names[i]}});
            continue;
        }
        // The separator cannot appear in a file name, so the key is unambiguous.
        const QString key = split->prefix + QLatin1Char('/') + split->suffix;
        auto it = bucketOf.find(key);
        if (it == bucketOf.end()) {
            it = bucketOf.insert(key, buckets.size());
            buckets.emplace_back();
        }
        buckets[*it].push_back({names[i], *split, i});
    }
    for (const std::vector<NumberedEntry>& bucket : buckets)
        groupBucket(bucket, folder, groups);
    // Unnumbered names were added first and the buckets' groups after them, so listing order is
    // restored here: "a.1.exr", "notes.txt", "a.2.exr" gives the sequence, then the text file.
    std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Group> result;
    result.reserve(groups.size());
    for (auto& entry : groups)
        result.push_back(std::move(entry.second));
    return result;
}

std::optional<FrameSequence> sequenceOf(const QString& name, const QStringList& siblings, const QString& folder)
{
    const std::optional<NumberedName> split = splitName(name);
    if (!split)
        return std::nullopt;
    QStringList candidates;
    bool present = false;
    for (const QString& sibling : siblings) {
        if (sibling.size() > split->prefix.size() + split->suffix.size() && sibling.startsWith(split->prefix)
            && sibling.endsWith(split->suffix)) {
            candidates << sibling;
            present = present || sibling == name;
        }
    }
    if (!present)
        return std::nullopt;
    for (Group& g : group(candidates, folder)) {
        // The candidates can hold other prefixes, as "shot.a.1.exr" also begins with "shot.".
        // Frame 5 may be in two widths, so the rebuilt name tells "005" from "0005"; contains() is
        // needed because fileName() also names absent frames.
        if (g.sequence && g.sequence->prefix == split->prefix && g.sequence->suffix == split->suffix
            && g.sequence->fileName(split->frame) == name && g.sequence->contains(split->frame))
            return std::move(g.sequence);
    }
    return std::nullopt;
}

std::optional<FrameSequence> find(const QString& path)
{
    const QFileInfo file(path);
    // The test on the name alone comes first, so a file that cannot be a frame never causes a
    // folder listing.
    if (!splitName(file.fileName()))
        return std::nullopt;
    const std::shared_ptr<const SequencesByName> sequences = sequencesInFolder(file.absolutePath());
    const auto it = sequences->constFind(file.fileName());
    if (it == sequences->constEnd())
        return std::nullopt;
    return **it;
}

}
