/*
 * Holds the commands in a function-local static, so registrations during static initialisation
 * find it constructed.
 */
#include "CliCommand.h"

namespace {
QList<CliCommand>& registry()
{
    static QList<CliCommand> commands;
    return commands;
}
}

CliCommand::Registration::Registration(CliCommand command)
{
    registry().append(std::move(command));
}

const QList<CliCommand>& CliCommand::all()
{
    return registry();
}
