#pragma once

#include "platform/archive/ArchiveImage.h"
#include "platform/media/AssetLoader.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <functional>

// The records' way into the engine's asynchronous asset side: each request
// takes a completion that runs once on the main thread. An image comes with
// its archived form, encoded on a worker, so that saving a session does not
// encode thumbnails on the main thread. Main thread only.
//
// The shared instance is destroyed with the QCoreApplication: requests not yet started
// are dropped and the running ones are waited for, so that no worker still decodes or
// encodes while the codecs and image plugins are torn down at exit.
class AssetRequests : public QObject {
public:
    // Not loaded: `problem` says why, in the engine's words.
    using PropertiesDone = std::function<void(bool loaded, const AssetProperties&, const QString& problem)>;
    using ImageDone = std::function<void(bool loaded, const QImage&, const ArchiveImage& archived)>;

    static AssetRequests& shared();

    void properties(const QString& path, PropertiesDone done);
    void image(const QString& path, MediaTime time, ImageDone done);

    // Blocks until every request made so far has completed (tests, tools).
    void waitForAll();

private:
    AssetRequests();
    ~AssetRequests() override;
    void encode(quint64 id, const QImage& image);

    AssetLoader m_loader;
    QThreadPool m_encoders;
    QHash<quint64, PropertiesDone> m_properties;
    QHash<quint64, ImageDone> m_images;
};
