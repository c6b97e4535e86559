#pragma once

#include "model/Movie.h"

#include <QList>
#include <QString>

// The playlist manifest: a header and one line per item in review order,
// numbered from 1, lines ended by "\r", fields written as they are.
namespace ManifestDocument {

QString manifestText(const QList<MoviePtr>& movies, const QString& playlistName, const QString& sessionName);

}
