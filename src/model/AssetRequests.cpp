/*
 * Pairs each request with its completion by the id the loader returns, and calls the completion
 * when the result for that id arrives. Properties go straight to theirs; a loaded image first
 * passes through a pool thread that encodes it, then comes back as a queued call. The image's
 * entry stays in its hash until then, so waitForAll() also covers the encoding.
 */
#include "AssetRequests.h"

#include <QCoreApplication>

#include <utility>

namespace {
AssetRequests* sharedRequests = nullptr;
}

AssetRequests& AssetRequests::shared()
{
    if (!sharedRequests) {
        sharedRequests = new AssetRequests;
        qAddPostRoutine([] { delete std::exchange(sharedRequests, nullptr); });
    }
    return *sharedRequests;
}

AssetRequests::AssetRequests()
{
    connect(&m_loader, &AssetLoader::propertiesLoaded, this,
            [this](quint64 id, AssetLoader::Status status, const AssetProperties& properties, const QString& problem) {
                // take() removes the entry before the call, so the completion is free to start
                // another request and change the hash.
                if (PropertiesDone done = m_properties.take(id))
                    done(status == AssetLoader::Status::Loaded, properties, problem);
            });
    connect(&m_loader, &AssetLoader::imageGenerated, this,
            [this](quint64 id, AssetLoader::Status status, const QImage& image, const QString&) {
                if (status == AssetLoader::Status::Loaded && !image.isNull())
                    encode(id, image);
                else if (ImageDone done = m_images.take(id))
                    done(status == AssetLoader::Status::Loaded, image, ArchiveImage());
            });
}

AssetRequests::~AssetRequests()
{
    // Running encoders use `this`, so they must end before the members are destroyed.
    m_encoders.clear();
    m_encoders.waitForDone();
}

void AssetRequests::encode(quint64 id, const QImage& image)
{
    m_encoders.start([this, id, image] {
        const ArchiveImage archived = ArchiveImage::fromImage(image);
        QMetaObject::invokeMethod(this, [this, id, image, archived] {
            if (ImageDone done = m_images.take(id))
                done(true, image, archived);
        }, Qt::QueuedConnection);
    });
}

void AssetRequests::properties(const QString& path, PropertiesDone done)
{
    m_properties.insert(m_loader.loadProperties(path), std::move(done));
}

void AssetRequests::image(const QString& path, MediaTime time, ImageDone done)
{
    m_images.insert(m_loader.generateImage(path, time, QSize(100, 56)), std::move(done));
}

void AssetRequests::waitForAll()
{
    // A completion may start the next request (thumbnail after properties).
    while (!m_properties.isEmpty() || !m_images.isEmpty()) {
        m_loader.waitForAll();
        m_encoders.waitForDone();
        // Runs the calls encode() queued; while this loop blocks the main thread, no event loop
        // would deliver them.
        QCoreApplication::sendPostedEvents(this);
    }
}
