#pragma once

#include <QFlags>
#include <QString>

// The type classes a file belongs to, decided by its file-name extension alone
// (contents are never examined). Movies are also audiovisual content; so are
// sound files.
namespace FileTypes {

enum Class {
    Movie = 0x1,
    Audio = 0x2,
    AudiovisualContent = 0x4,
    Image = 0x8,
    Pdf = 0x10,
};
Q_DECLARE_FLAGS(Classes, Class)

// The one classification of a path: through the freedesktop MIME database by
// extension, with our own table for the types it files elsewhere (MXF, R3D,
// DPX, EXR, ...).
Classes classify(const QString& path);

inline bool conforms(const QString& path, Class c) { return classify(path).testFlag(c); }

}

Q_DECLARE_OPERATORS_FOR_FLAGS(FileTypes::Classes)
