// Runs the trtool built beside the tests, as a pipeline would, with a settings
// folder of the test's own.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace TrtoolRun {

struct Result {
    int exitCode = -1;
    QByteArray output;
    QString errors;
};

// The program's path; empty when it is not built next to the tests.
QString program();

// The system environment with XDG_CONFIG_HOME set to `configFolder`.
QProcessEnvironment environmentWithSettingsIn(const QString& configFolder);

// Runs trtool with `arguments`; a run that does not finish in `timeoutMs` fails the test.
Result run(const QStringList& arguments, const QProcessEnvironment& environment, int timeoutMs = 60000);

}
