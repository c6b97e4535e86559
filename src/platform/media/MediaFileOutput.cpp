/*
 * Opens an FFmpeg muxer on a temporary file and moves it over the chosen name once it is complete.
 * The caller goes through open, adds streams to context(), then begin, its packets and finish. The
 * partial path and the context stay set until finish succeeds, so the destructor's discard cleans
 * up after a stop at any earlier stage.
 */
#include "MediaFileOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

QString mediaWriteError(const char* step, int code)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(step), averrorText(code));
}

MediaFileOutput::~MediaFileOutput()
{
    discard();
}

bool MediaFileOutput::open(const QString& path, const char* formatName, QString* error)
{
    const QFileInfo target(path);
    if (target.isDir()) {
        *error = QStringLiteral("A folder of that name is in the way.");
        return false;
    }
    if (!target.absoluteDir().exists()) {
        *error = QStringLiteral("The folder %1 does not exist.").arg(target.absolutePath());
        return false;
    }
    const QByteArray name = path.toUtf8();
    const AVOutputFormat* format = formatName ? av_guess_format(formatName, nullptr, nullptr)
                                              : av_guess_format(nullptr, name.constData(), nullptr);
    if (!format) {
        *error = QStringLiteral("No file format is known for the name %1.").arg(target.fileName());
        return false;
    }
    // Made in the target's own folder, so the later rename stays within one file system.
    QTemporaryFile partial(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    // The QTemporaryFile object ends with this function, but its file has to stay for the muxer to
    // write.
    partial.setAutoRemove(false);
    if (!partial.open()) {
        *error = partial.errorString();
        return false;
    }
    m_partialPath = partial.fileName();
    // The temporary file is private; the finished one gets the usual permissions, or those of the file it replaces.
    partial.setPermissions(target.exists() ? target.permissions()
                                           : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                 | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    partial.close();
    m_path = target.absoluteFilePath();
    int result = avformat_alloc_output_context2(&m_context, format, nullptr, nullptr);
    if (result >= 0)
        result = avio_open(&m_context->pb, QFile::encodeName(m_partialPath).constData(), AVIO_FLAG_WRITE);
    if (result < 0) {
        *error = mediaWriteError("cannot open the file", result);
        discard();
        return false;
    }
    return true;
}

// A failure leaves the context and the partial file for discard. m_opened is set only after the
// header is written, because a trailer may not be written without one.
bool MediaFileOutput::begin(QString* error)
{
    const int result = avformat_write_header(m_context, nullptr);
    if (result < 0) {
        *error = mediaWriteError("cannot start the file", result);
        return false;
    }
    m_opened = true;
    return true;
}

bool MediaFileOutput::finish(QString* error)
{
    int result = av_write_trailer(m_context);
    m_opened = false;
    // Closed even when the trailer failed. The first error is the one kept, and the rename runs
    // only if both steps succeeded, so an error while flushing leaves the former file in place.
    const int closed = avio_closep(&m_context->pb);
    if (result >= 0)
        result = closed;
    if (result >= 0 && std::rename(QFile::encodeName(m_partialPath).constData(), QFile::encodeName(m_path).constData()) != 0)
        result = AVERROR(errno);
    if (result < 0) {
        *error = mediaWriteError("cannot finish the file", result);
        discard();
        return false;
    }
    m_partialPath.clear();
    avformat_free_context(m_context);
    m_context = nullptr;
    return true;
}

// Can be called in any state and more than once: null or empty members are skipped, and
// avio_closep accepts a context whose file was not opened.
void MediaFileOutput::discard()
{
    if (m_context) {
        if (m_opened)
            av_write_trailer(m_context);
        avio_closep(&m_context->pb);
        avformat_free_context(m_context);
        m_context = nullptr;
    }
    m_opened = false;
    if (!m_partialPath.isEmpty())
        QFile::remove(m_partialPath);
    m_partialPath.clear();
}
