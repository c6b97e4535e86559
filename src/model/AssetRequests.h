#pragma once

#include "platform/media/AssetLoader.h"

#include <QHash>
#include <QObject>

#include <functional>

// The records' way into the engine's asynchronous asset side: each request
// takes a completion that runs once on the main thread. Main thread only.
class AssetRequests : public QObject {
public:
    using PropertiesDone = std::function<void(bool loaded, const AssetProperties&)>;
    using ImageDone = std::function<void(bool loaded, const QImage&)>;

    static AssetRequests& shared();

    void properties(const QString& path, PropertiesDone done);
    void image(const QString& path, MediaTime time, ImageDone done);

    // Blocks until every request made so far has completed (tests, tools).
    void waitForAll();

private:
    AssetRequests();

    AssetLoader m_loader;
    QHash<quint64, PropertiesDone> m_properties;
    QHash<quint64, ImageDone> m_images;
};
