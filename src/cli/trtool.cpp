#include "CliCommand.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

namespace {
int printUsage()
{
    QTextStream err(stderr);
    err << "usage: trtool COMMAND [ARGS...]\n\ncommands:\n";
    auto commands = CliCommand::all();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (const auto& command : commands)
        err << "  " << command.usage << "\n";
    return 2;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Tellreel");
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return printUsage();
    const QString name = args.takeFirst();
    for (const auto& command : CliCommand::all()) {
        if (command.name == name)
            return command.run(args);
    }
    QTextStream(stderr) << "trtool: unknown command \"" << name << "\"\n";
    return printUsage();
}
