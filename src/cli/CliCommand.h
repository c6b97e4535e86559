#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// One subcommand of trtool. Each command file registers itself with a static
// CliCommand::Registration, so adding a command needs no edit elsewhere.
// A command returns the process exit status: 0 done, 1 failed, 2 a usage
// error; it prints results to standard output and refusals to standard error.
struct CliCommand {
    QString name;
    QString usage;    // the arguments' syntax, starting with the name
    std::function<int(const QStringList& args)> run;
    QString summary;  // what it does, one line
    // Draws text or pictures: runs with a GUI application on the offscreen platform.
    bool needsGui = false;

    struct Registration {
        explicit Registration(CliCommand command);
    };

    static const QList<CliCommand>& all();
};
