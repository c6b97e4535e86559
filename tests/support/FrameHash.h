#pragma once

#include "platform/media/VideoFrame.h"

#include <QCryptographicHash>
#include <QString>

// The MD5 of a decoded frame's packed pixels in hex, as the frame oracle holds them.
inline QString frameMd5(const VideoFramePtr& frame)
{
    if (!frame)
        return QStringLiteral("(no frame)");
    return QString::fromLatin1(QCryptographicHash::hash(frame->packedBytes(), QCryptographicHash::Md5).toHex());
}
