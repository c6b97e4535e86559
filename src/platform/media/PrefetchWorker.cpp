#include "PrefetchWorker.h"

#include "FrameCache.h"

#include <sched.h>

namespace {
// Stopped on intra-only material, backward steps are served this far.
constexpr qint64 intraOnlyStepReach = 12;

int coresAvailable()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}
}

PrefetchWorker::PrefetchWorker(SourceFactory factory, std::shared_ptr<const FrameIndex> index, FrameCache& cache,
                               int lanes)
    : m_factory(std::move(factory)), m_index(std::move(index)), m_cache(cache)
{
    for (int i = 0; i < std::max(1, lanes); ++i)
        m_lanes.push_back(std::make_unique<Lane>());
    for (auto& lane : m_lanes)
        lane->thread = std::thread([this, raw = lane.get()] { run(*raw); });
}

PrefetchWorker::~PrefetchWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_progress.notify_all();
    for (auto& lane : m_lanes)
        lane->thread.join();
}

int PrefetchWorker::lanesFor(const FrameIndex& index)
{
    return index.isIntraOnly() ? std::clamp(coresAvailable() / 2, 2, 4) : 2;
}

int PrefetchWorker::decoderThreadsFor(const FrameIndex& index)
{
    return index.isIntraOnly() ? std::max(1, coresAvailable() / lanesFor(index)) : 0;
}

void PrefetchWorker::follow(qint64 focus, int direction, qint64 stride, double framesPerSecond)
{
    {
        std::lock_guard lock(m_mutex);
        direction = direction < 0 ? -1 : 1;
        stride = std::max<qint64>(1, stride);
        const bool playing = framesPerSecond > 0;
        const bool newPlan = m_focus == 0 || direction != m_direction || stride != m_stride
                             || playing != (m_framesPerSecond > 0) || std::abs(focus - m_focus) > reachLocked();
        if (newPlan) {
            ++m_generation;
            m_undecodable.clear();
        }
        m_focus = focus;
        m_direction = direction;
        m_stride = stride;
        m_framesPerSecond = framesPerSecond;
    }
    m_wake.notify_all();
}

VideoFramePtr PrefetchWorker::waitForFrame(qint64 frame, std::optional<Clock::time_point> deadline)
{
    std::unique_lock lock(m_mutex);
    if (!deadline && !coveredLocked(frame))
        return m_cache.find(frame);
    ++m_waiting[frame];
    const auto arrived = [&] {
        return m_quit || m_handedOver.count(frame) || m_cache.contains(frame) || (!deadline && !coveredLocked(frame));
    };
    if (deadline)
        m_progress.wait_until(lock, *deadline, arrived);
    else
        m_progress.wait(lock, arrived);
    VideoFramePtr found;
    if (const auto handed = m_handedOver.find(frame); handed != m_handedOver.end())
        found = handed->second;
    if (--m_waiting[frame] == 0) {
        m_waiting.erase(frame);
        m_handedOver.erase(frame);
    }
    lock.unlock();
    return found ? found : m_cache.find(frame);
}

void PrefetchWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_progress.wait(lock, [this] { return m_quit || idleLocked(); });
}

bool PrefetchWorker::decodes() const
{
    std::lock_guard lock(m_mutex);
    return !m_broken;
}

qint64 PrefetchWorker::framesAhead() const
{
    std::lock_guard lock(m_mutex);
    return windowLocked();
}

double PrefetchWorker::secondsPerFrame() const
{
    std::lock_guard lock(m_mutex);
    return m_secondsPerFrame;
}

void PrefetchWorker::run(Lane& lane)
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] {
            if (!m_quit)
                lane.job = nextJobLocked();
            return m_quit || lane.job;
        });
        if (m_quit)
            return;
        decodeJob(lane, lock);
        lane.job.reset();
        m_progress.notify_all();
    }
}

// Called with the lock held; returns with it held.
void PrefetchWorker::decodeJob(Lane& lane, std::unique_lock<std::mutex>& lock)
{
    if (!lane.source) {
        lock.unlock();
        std::unique_ptr<FrameSource> source = m_factory();
        lock.lock();
        lane.source = std::move(source);
        if (!lane.source) {
            // Nothing can be decoded here: the lanes stop taking work and
            // playback decodes for itself.
            m_broken = true;
            return;
        }
    }
    Job& job = *lane.job;
    while (job.next < job.frames.size() && !m_quit && job.generation == m_generation) {
        const qint64 k = job.frames[job.next];
        if (!aheadOfFocusLocked(k) && !m_waiting.count(k)) {
            ++job.next;
            continue;
        }
        if (!roomForLocked(k)) {
            lane.waitingForRoom = true;
            m_progress.notify_all();
            m_wake.wait(lock, [&] {
                return m_quit || job.generation != m_generation || roomForLocked(k) || !aheadOfFocusLocked(k);
            });
            lane.waitingForRoom = false;
            continue;
        }
        const qint64 decoded = framesDecodedFor(lane, k);
        lock.unlock();
        const auto start = Clock::now();
        VideoFramePtr frame = lane.source->readFrame(k);
        const double perFrame = std::chrono::duration<double>(Clock::now() - start).count() / double(decoded);
        if (frame)
            m_cache.insert(frame);
        lock.lock();
        lane.lastRead = k;
        m_secondsPerFrame = m_secondsPerFrame == 0 ? perFrame : 0.8 * m_secondsPerFrame + 0.2 * perFrame;
        if (!frame)
            m_undecodable.insert(k);
        else if (m_waiting.count(k))
            m_handedOver[k] = frame;
        ++job.next;
        m_progress.notify_all();
    }
}

std::optional<PrefetchWorker::Job> PrefetchWorker::nextJobLocked() const
{
    if (m_focus == 0 || m_broken)
        return {};
    const FrameIndex& index = *m_index;
    const qint64 count = index.frameCount();
    const qint64 reach = reachLocked();
    const qint64 step = m_direction * m_stride;
    const auto within = [&](qint64 g) { return g >= 1 && g <= count && std::abs(g - m_focus) <= reach; };
    qint64 first = 0;
    for (qint64 g = m_focus + step; within(g); g += step) {
        if (neededLocked(g)) {
            first = g;
            break;
        }
    }
    // Stopped on a GOP codec, each run costs the decode from its key frame: refill
    // only once half the window has been stepped through.
    if (first == 0 || (!index.isIntraOnly() && m_framesPerSecond == 0 && std::abs(first - m_focus) > windowLocked() / 2 + 1))
        return {};
    Job job;
    job.generation = m_generation;
    if (index.isIntraOnly()) {
        job.frames.push_back(first);
        return job;
    }
    // A GOP codec decodes from the key frame: a run stays inside one GOP, so a
    // second lane takes the next GOP forward; backward, a run holds at most a
    // segment, so the lanes share the window.
    const qint64 key = index.keyFrameAtOrBefore(first);
    const qint64 segment = m_direction > 0 ? count
                           : m_framesPerSecond > 0 ? std::max<qint64>(1, windowLocked() / 2)
                                                   : windowLocked();
    for (qint64 g = first; within(g) && qint64(job.frames.size()) < segment && index.keyFrameAtOrBefore(g) == key
                           && neededLocked(g);
         g += step)
        job.frames.push_back(g);
    if (m_direction < 0)
        std::reverse(job.frames.begin(), job.frames.end());
    return job;
}

bool PrefetchWorker::neededLocked(qint64 frame) const
{
    return aheadOfFocusLocked(frame) && !m_handedOver.count(frame) && !m_undecodable.count(frame)
           && !coveredLocked(frame) && !m_cache.contains(frame);
}

bool PrefetchWorker::coveredLocked(qint64 frame) const
{
    for (const auto& lane : m_lanes) {
        const std::optional<Job>& job = lane->job;
        if (!job || job->generation != m_generation)
            continue;
        if (std::binary_search(job->frames.begin() + qsizetype(job->next), job->frames.end(), frame))
            return true;
    }
    return false;
}

bool PrefetchWorker::aheadOfFocusLocked(qint64 frame) const
{
    return (frame - m_focus) * m_direction > 0;
}

bool PrefetchWorker::roomForLocked(qint64 frame) const
{
    return (frame - m_focus) * m_direction <= windowLocked() * m_stride;
}

// Frames ahead of the focus the cache keeps (every stride-th of so many times
// the stride). It charges frames behind double, so of what it holds it keeps
// two thirds ahead, the rest being the frames just shown.
qint64 PrefetchWorker::windowLocked() const
{
    return std::max<qint64>(1, 2 * (m_cache.framesThatFit() - 1) / 3 - 1);
}

// How far ahead of the focus a lane may start. Playing, a GOP codec's lane may
// start two GOPs beyond the window: most of a backward segment's time goes into
// the frames before it, which are not kept.
qint64 PrefetchWorker::reachLocked() const
{
    const FrameIndex& index = *m_index;
    const qint64 window = windowLocked();
    if (m_framesPerSecond > 0)
        return window * m_stride + (index.isIntraOnly() ? 0 : 2 * index.longestGop());
    if (index.isIntraOnly())
        return std::min(window, intraOnlyStepReach);
    if (m_focus <= 1)
        return 0;
    const qint64 key = index.keyFrameAtOrBefore(m_focus - 1);
    const qint64 earlierKey = index.keyFrameAtOrBefore(std::max<qint64>(1, key - 1));
    return std::min(window, m_focus - earlierKey);
}

bool PrefetchWorker::idleLocked() const
{
    for (const auto& lane : m_lanes) {
        if (lane->job && !lane->waitingForRoom)
            return false;
    }
    return !nextJobLocked();
}

// Mirrors the reader: it decodes on from where it stopped when that is cheaper
// than seeking to the key frame.
qint64 PrefetchWorker::framesDecodedFor(const Lane& lane, qint64 frame) const
{
    const FrameIndex& index = *m_index;
    const qint64 key = index.isIntraOnly() ? frame : index.keyFrameAtOrBefore(frame);
    const bool decodesOn = lane.lastRead > 0 && lane.lastRead < frame
                           && (frame - lane.lastRead <= 2 || (!index.isIntraOnly() && key <= lane.lastRead));
    return decodesOn ? frame - lane.lastRead : frame - key + 1;
}
