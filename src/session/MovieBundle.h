#pragma once

#include "model/Movie.h"
#include "platform/archive/Archivable.h"

#include <QByteArray>
#include <QVariant>

// TRMovieBundle: a record of the archive format ("video", "audio",
// "metadata") that archives of older versions may hold. Nothing makes one;
// the archive decodes one by its class name. The movie is kept as the archive
// decoded it.
class MovieBundle : public Archivable {
public:
    static inline const QString className = QStringLiteral("TRMovieBundle");

    QString archiveClassName() const override { return className; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    void initWithCoder(KeyedUnarchiver& coder) override;

    const QVariant& mQTMovieData() const { return m_movieData; }
    void setMQTMovieData(const QVariant& v) { m_movieData = v; }
    const QByteArray& mAudioData() const { return m_audioData; }
    void setMAudioData(const QByteArray& v) { m_audioData = v; }
    const MoviePtr& mMetaData() const { return m_metaData; }
    void setMMetaData(const MoviePtr& v) { m_metaData = v; }

private:
    QVariant m_movieData;
    QByteArray m_audioData;
    MoviePtr m_metaData;
};
