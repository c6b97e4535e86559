/*
 * Picks a registered command by the first argument and returns its exit status as the program's.
 * The lookup happens twice: once on the raw argument to decide which kind of Qt application to
 * build, and again on the arguments Qt hands back. General help, the version and a command's own
 * help are answered here without running a command.
 */
#include "CliCommand.h"

#include "platform/Version.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <memory>

namespace {
// Static registrations in different source files run in no fixed order, so the copy is sorted to
// keep the help listing stable.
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

// The match is exact, and null means there is no such command. The pointer leads into the list
// from CliCommand::all(), so that list has to outlive its use in main.
const CliCommand* commandNamed(const QString& name)
{
    for (const CliCommand& command : CliCommand::all())
        if (command.name == name)
            return &command;
    return nullptr;
}
}

int main(int argc, char** argv)
{
    // The command is known before the application exists, which depends on it.
    const CliCommand* named = argc < 2 ? nullptr : commandNamed(QString::fromLocal8Bit(argv[1]));
    std::unique_ptr<QCoreApplication> application;
    if (named && named->needsGui) {
        // Fonts and painting need a GUI application; no window is ever shown.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform plugin is chosen while this object is constructed, so the variable above
        // must be set first.
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName("Tellreel");
    QCoreApplication::setApplicationVersion(Version::text);
    QStringList args = app.arguments().mid(1);
    // A bare call is a usage error, on stderr with status 2, while help that was asked for goes to
    // stdout with status 0.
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
    // Looked up afresh because Qt may have taken its own options out of the arguments.
    const CliCommand* command = commandNamed(name);
    if (!command) {
        QTextStream(stderr) << "trtool: unknown command \"" << name << "\"\n\n" << generalUsage();
        return 2;
    }
    // Only the word right after the command counts as a help request; a later --help is passed to
    // the command like any other argument.
    if (!args.isEmpty() && asksForHelp(args.first())) {
        QTextStream(stdout) << "usage: trtool " << command->usage << "\n\n" << command->summary << "\n";
        return 0;
    }
    return command->run(args);
}
