/*
 * Runs each asset request on a worker pool and emits its result on the loader's own thread.
 * submit() splits a request into work for the pool and a deliver step for the signal. A finished
 * result comes back as a queued call, waits in m_ready, and is emitted by deliverReady(), either
 * in short slices from a timer or without a limit from waitForAll(). The ready queue, the pending
 * count and the scheduled flag are used on the loader's thread alone, so they have no lock.
 */
#include "AssetLoader.h"

#include "AssetReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {
// Results handed over in one turn of the event loop, at most this long, so a
// folder's worth of items completing together never holds the windows up.
constexpr qint64 deliveryBudgetMs = 10;
}

AssetLoader::AssetLoader(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<AssetProperties>();
    qRegisterMetaType<TimecodeSample>();
    qRegisterMetaType<QList<TimecodeSample>>();
    // Half the processors, held between 2 and 8: 4 give 2 threads, 12 give 6, 32 give 8.
    m_pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() / 2, 2, 8));
}

AssetLoader::~AssetLoader()
{
    // Requests not yet started are dropped without a signal. Running ones are waited for while the
    // QObject still exists, so the result they post has a receiver; it is then discarded with the
    // loader.
    m_pool.clear();
    m_pool.waitForDone();
}

template <typename Work, typename Deliver>
quint64 AssetLoader::submit(Work work, Deliver deliver)
{
    const quint64 request = m_nextRequest++;
    // Counts requests until their signal goes out, not until their work ends; waitForAll() relies
    // on that.
    ++m_pending;
    QPointer<AssetLoader> self(this);
    m_pool.start([self, request, work = std::move(work), deliver = std::move(deliver)]() {
        auto result = work();
        if (!self)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, request, deliver, result = std::move(result)]() {
                // Wrapping the typed result in a plain void function lets one queue hold all kinds
                // of request in order of arrival.
                self->m_ready.push_back([self, request, deliver, result] { deliver(self.data(), request, result); });
                self->scheduleDelivery();
            },
            Qt::QueuedConnection);
    });
    return request;
}

void AssetLoader::scheduleDelivery()
{
    if (m_deliveryScheduled)
        return;
    m_deliveryScheduled = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before delivering, so that deliverReady() can schedule the next turn for what is
        // left.
        m_deliveryScheduled = false;
        deliverReady(deliveryBudgetMs);
    });
}

void AssetLoader::deliverReady(qint64 budgetMs)
{
    QElapsedTimer spent;
    spent.start();
    while (!m_ready.empty() && spent.elapsed() < budgetMs) {
        // Taken off the queue and the count before the call, because a slot may re-enter: a nested
        // waitForAll() would otherwise wait for the very request being delivered.
        const std::function<void()> deliver = std::move(m_ready.front());
        m_ready.pop_front();
        --m_pending;
        deliver();
    }
    if (!m_ready.empty())
        scheduleDelivery();
}

quint64 AssetLoader::loadProperties(const QString& path)
{
    return submit(
        [path]() {
            QString error;
            std::optional<AssetProperties> properties = AssetReader::properties(path, &error);
            return std::make_pair(properties, error);
        },
        [](AssetLoader* loader, quint64 request, const auto& result) {
            emit loader->propertiesLoaded(request, result.first ? Status::Loaded : Status::Failed,
                                          result.first.value_or(AssetProperties()), result.second);
        });
}

quint64 AssetLoader::generateImage(const QString& path, MediaTime time, QSize maximumSize)
{
    return submit(
        [path, time, maximumSize]() {
            QString error;
            QImage image = AssetReader::image(path, time, maximumSize, &error);
            return std::make_pair(image, error);
        },
        [](AssetLoader* loader, quint64 request, const auto& result) {
            emit loader->imageGenerated(request, result.first.isNull() ? Status::Failed : Status::Loaded,
                                        result.first, result.second);
        });
}

quint64 AssetLoader::readTimecodeSamples(const QString& path)
{
    return submit(
        [path]() {
            QString error;
            std::optional<QList<TimecodeSample>> samples = AssetReader::timecodeSamples(path, &error);
            return std::make_pair(samples, error);
        },
        [](AssetLoader* loader, quint64 request, const auto& result) {
            emit loader->timecodeSamplesRead(request, result.first ? Status::Loaded : Status::Failed,
                                             result.first.value_or(QList<TimecodeSample>()), result.second);
        });
}

void AssetLoader::waitForAll()
{
    // Once the pool is idle, each result has been posted; sending the posted events moves them to
    // m_ready. The loop goes round again if a slot submits more.
    m_pool.waitForDone();
    while (m_pending > 0 && QCoreApplication::instance()) {
        QCoreApplication::sendPostedEvents(this);
        deliverReady(std::numeric_limits<qint64>::max());
    }
}
