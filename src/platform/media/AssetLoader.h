#pragma once

#include "AssetProperties.h"
#include "TimecodeSample.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <atomic>
#include <deque>
#include <functional>

// The asynchronous, read-only asset side: properties, exact-frame thumbnails and
// timecode samples, each request run on a worker pool with its own demuxer and
// decoder (never the main thread, never a playing movie's).
//
// Create and call on one thread (the main thread in the application). Every
// request returns an id and completes exactly once with a status, by a signal
// emitted on the loader's thread; nothing is emitted after destruction, which
// waits for requests already running.
class AssetLoader : public QObject {
    Q_OBJECT
public:
    enum class Status { Loaded = 2, Failed = 3 };
    Q_ENUM(Status)

    explicit AssetLoader(QObject* parent = nullptr);
    ~AssetLoader() override;

    quint64 loadProperties(const QString& path);
    // The frame containing the movie time, fitted into maximumSize (100 x 56 by default).
    quint64 generateImage(const QString& path, MediaTime time, QSize maximumSize = QSize(100, 56));
    quint64 readTimecodeSamples(const QString& path);

    // Blocks the caller until every request made so far has completed and its
    // signal has been emitted (for callers that must wait, and tests). Needs the
    // QCoreApplication to exist.
    void waitForAll();

signals:
    void propertiesLoaded(quint64 request, AssetLoader::Status status, const AssetProperties& properties,
                          const QString& error);
    void imageGenerated(quint64 request, AssetLoader::Status status, const QImage& image, const QString& error);
    void timecodeSamplesRead(quint64 request, AssetLoader::Status status, const QList<TimecodeSample>& samples,
                             const QString& error);

private:
    template <typename Work, typename Deliver>
    quint64 submit(Work work, Deliver deliver);

    void scheduleDelivery();
    // Runs the completed requests' signals for at most budgetMs, the rest in a later turn.
    void deliverReady(qint64 budgetMs);

    QThreadPool m_pool;
    std::atomic<quint64> m_nextRequest{1};
    int m_pending = 0;
    std::deque<std::function<void()>> m_ready;
    bool m_deliveryScheduled = false;
};
