#pragma once

#include "model/Movie.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <memory>
#include <optional>

// One row of the session's playlist list: a named, ordered list of items, or
// a divider. Items may be shared with other playlists (instances).
// Main thread only.
class Playlist : public Archivable {
public:
    // These words are written into archives as the playlist type, so changing one would stop saved
    // playlists from matching it.
    static inline const QString kindPlaylist = QStringLiteral("playlist");
    static inline const QString kindDivider = QStringLiteral("divider");
    static inline const QString kindSmartlist = QStringLiteral("smartlist");
    static inline const QString untitledName = QStringLiteral("Untitled Playlist");

    // Missing-media state.
    enum Status : int64_t { AllFound = 0, SomeMissing = 1, AllMissing = 2 };

    Playlist() = default;

    QString archiveClassName() const override { return QStringLiteral("Playlist"); }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    void initWithCoder(KeyedUnarchiver& coder) override;
    static std::shared_ptr<Playlist> create() { return std::make_shared<Playlist>(); }

    // Counts entries, so a movie listed twice counts twice.
    uint64_t count() const { return static_cast<uint64_t>(m_movieList.size()); }
    void updateCount();

    const QString& name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    const QString& itemCount() const { return m_itemCount; }
    void setItemCount(const QString& v) { m_itemCount = v; }
    const QUrl& directoryPath() const { return m_directoryPath; }
    void setDirectoryPath(const QUrl& v) { m_directoryPath = v; }
    const QList<MoviePtr>& movieList() const { return m_movieList; }
    QList<MoviePtr>& mutableMovieList() { return m_movieList; }
    void setMovieList(const QList<MoviePtr>& v) { m_movieList = v; }
    // The items by sortOrder, as the item list shows them before any sort or filter.
    QList<MoviePtr> moviesInListOrder() const;
    // Absent in sessions of older versions; the lifecycle fills it in.
    const std::optional<bool>& isDivider() const { return m_isDivider; }
    void setIsDivider(std::optional<bool> v) { m_isDivider = v; }
    // Empty (nil) in sessions written before kinds existed.
    const QString& playlistType() const { return m_playlistType; }
    void setPlaylistType(const QString& v) { m_playlistType = v; }
    int64_t status() const { return m_status; }
    void setStatus(int64_t v) { m_status = v; }
    bool hasBeenVisited() const { return m_hasBeenVisited; }
    void setHasBeenVisited(bool v) { m_hasBeenVisited = v; }

private:
    QString m_name = untitledName;
    QString m_itemCount = QStringLiteral("");
    QUrl m_directoryPath;
    QList<MoviePtr> m_movieList;
    // A new playlist starts as false, but decoding can leave this unset, so test it before reading
    // the value.
    std::optional<bool> m_isDivider = false;
    QString m_playlistType = kindPlaylist;
    int64_t m_status = AllFound;
    bool m_hasBeenVisited = false;
};

using PlaylistPtr = std::shared_ptr<Playlist>;
