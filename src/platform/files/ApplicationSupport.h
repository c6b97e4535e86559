#pragma once

#include <QString>
#include <QStringList>

namespace ApplicationSupport {

// The application's own data folder ("Tellreel" under the XDG data home),
// created when missing. Holds the temporary session.
QString folder();

// Overrides the folder (tests, a clean profile); an empty path restores the default.
void useFolder(const QString& path);

// Where the temporary session goes when the folder above cannot take it, in
// order: "Tellreel" under the XDG state home, then a folder of this user's
// own (mode 0700, owned by us, not a link) in the system temporary folder.
// Folders that cannot be made, or that another user could reach, are left out.
QStringList fallbackFolders();
// Overrides the fallback folders (tests); an empty list restores the default.
void useFallbackFolders(const QStringList& folders);

// The user's login name.
QString loginName();

}
