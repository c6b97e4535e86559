#pragma once

#include <QString>

namespace ApplicationSupport {

// The application's own data folder ("Tellreel" under the XDG data home),
// created when missing. Holds the temporary session.
QString folder();

// Overrides the folder (tests, a clean profile); an empty path restores the default.
void useFolder(const QString& path);

// The user's login name.
QString loginName();

}
