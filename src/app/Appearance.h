#pragma once

#include <QString>
#include <QStringList>

// The look of every window: "Dark" (a neutral dark grey, the default: a bright
// surround changes how a picture is judged), "Light" (the same style on a
// neutral light grey) or "System" (the desktop's own style and colours). The
// selection is a neutral grey in both of ours, so the flag colours read on a
// selected row. Main thread only; call with a QApplication running.
namespace Appearance {

inline const QStringList choices = {QStringLiteral("Dark"), QStringLiteral("Light"), QStringLiteral("System")};

// Applies a choice; an unknown one counts as "Dark".
void apply(const QString& choice);

}
