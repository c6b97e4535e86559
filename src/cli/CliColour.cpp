#include "cli/CliColour.h"

#include "platform/settings/Settings.h"

bool loadCliColour(ColourManagement& management, QString* error)
{
    if (!management.load(ColourManagement::configurationPath(Settings::colourConfiguration.value()), error))
        return false;
    management.setView({Settings::colourDisplay.value(), Settings::colourView.value(), Settings::colourLook.value()});
    return true;
}
