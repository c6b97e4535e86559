#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// One subcommand of trtool. Each command file registers itself with a static
// CliCommand::Registration, so adding a command needs no edit elsewhere.
// A command returns the process exit status; it prints results to standard
// output and refusals to standard error.
struct CliCommand {
    QString name;
    QString usage;
    std::function<int(const QStringList& args)> run;

    struct Registration {
        explicit Registration(CliCommand command);
    };

    static const QList<CliCommand>& all();
};
