#include "CliCommand.h"

#include "platform/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {
QList<CliCommand> commandsByName()
{
    QList<CliCommand> commands = CliCommand::all();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    return commands;
}

QString generalUsage()
{
    QString text = QStringLiteral("usage: trtool COMMAND [ARGS...]\n"
                                  "       trtool COMMAND --help\n"
                                  "       trtool --help | --version\n\n"
                                  "Tellreel's command-line companion: reads movies and sessions as the application does.\n\n"
                                  "commands:\n");
    for (const CliCommand& command : commandsByName())
        text += QStringLiteral("  %1\n      %2\n").arg(command.usage, command.summary);
    return text;
}

bool asksForHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}


// The command named by the first argument, before the application exists.
const CliCommand* commandNamed(int argc, char** argv)
{
    if (argc < 2)
        return nullptr;
    const QString name = QString::fromLocal8Bit(argv[1]);
    for (const CliCommand& command : CliCommand::all())
        if (command.name == name)
            return &command;
    return nullptr;
}
}

int main(int argc, char** argv)
{
    const CliCommand* named = commandNamed(argc, argv);
    std::unique_ptr<QCoreApplication> application;
    if (named && named->needsGui) {
        // Fonts and painting need a GUI application; no window is ever shown.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName("Tellreel");
    QCoreApplication::setApplicationVersion(Version::text);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << generalUsage();
        return 2;
    }
    const QString name = args.takeFirst();
    if (asksForHelp(name) || name == QLatin1String("help")) {
        QTextStream(stdout) << generalUsage();
        return 0;
    }
    if (name == QLatin1String("--version")) {
        QTextStream(stdout) << "trtool " << Version::text << "\n";
        return 0;
    }
    for (const CliCommand& command : CliCommand::all()) {
        if (command.name != name)
            continue;
        if (!args.isEmpty() && asksForHelp(args.first())) {
            QTextStream(stdout) << "usage: trtool " << command.usage << "\n\n" << command.summary << "\n";
            return 0;
        }
        return command.run(args);
    }
    QTextStream(stderr) << "trtool: unknown command \"" << name << "\"\n\n" << generalUsage();
    return 2;
}
