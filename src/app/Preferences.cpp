/*
 * Repairs and resets the stored settings at start-up and carries out the preference commands.
 * Commands write to the settings store first and then report colour changes through one callback,
 * so the receiver reads the new values. A cancelled file dialog leaves the settings untouched.
 */
#include "Preferences.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"

#include <QStringList>
#include <QUrl>

void Preferences::registerDefaultsAndApplyCorrections()
{
    // The isStored tests run before the defaults are registered, so these two corrections touch
    // just values that were actually stored.
    if (Settings::loadFrame.isStored() && Settings::loadFrame.value() == QLatin1String("Ganged To Previous"))
        Settings::loadFrame.set("Current Frame");

    const QString filenameFormat = Settings::snapshotFilenameFormat.value();
    if (Settings::snapshotFilenameFormat.isStored()
        && (filenameFormat == QLatin1String("filename.####.ext") || filenameFormat == QLatin1String("####.filename.ext")))
        Settings::snapshotFilenameFormat.set("filename.frameNumber.ext");

    DefaultsStore::standard().registerDefaults(Settings::registeredDefaults());

    static const QStringList acceptedLoadFrames = {"First Frame", "Second Frame", "Last Visited Frame"};
    // This also catches the first correction: a stored "Ganged To Previous" became "Current Frame"
    // above, is not in the list, and ends as "First Frame".
    if (!acceptedLoadFrames.contains(Settings::loadFrame.value()))
        Settings::loadFrame.set("First Frame");

    // Written at every start, so a change made to one of these while running lasts until the next
    // start.
    Settings::hideMainWindowWhenPlayerLaunches.set(true);
    Settings::repeatType.set("Loop Movie");
    Settings::viewDualNotes.set(true);
    Settings::rateMultiplier.set(1.0);
    Settings::exposure.set(0.0);
    Settings::contrast.set(1.0);
    Settings::saturation.set(1.0);
    Settings::gamma.set(1.0);
    Settings::mirrorX.set(false);
    Settings::mirrorY.set(false);
    Settings::displayDrawings.set(true);
    Settings::trimHandles.set(false);

    if (Settings::applyDefaultHandles.value()) {
        Settings::handleHead.set(Settings::defaultHandleHead.value());
        Settings::handleTail.set(Settings::defaultHandleTail.value());
    }
}

void Preferences::resetPreferences(const Sender&)
{
    DefaultsStore& store = DefaultsStore::standard();
    // A copy of the map, so removing keys from the store does not disturb the loop.
    const QVariantMap everything = store.dictionaryRepresentation();
    for (auto it = everything.begin(); it != everything.end(); ++it)
        store.remove(it.key());
    store.synchronize();
    // The colour configuration went back to none ($OCIO): read it again.
    colourSettingsChanged(true);
}

void Preferences::chooseColourConfiguration(const Sender&)
{
    const QStringList chosen = m_interaction.runOpenPanel(
        Interaction::OpenRequest::files("Choose A Colour Configuration", "Choose", false));
    if (chosen.isEmpty())
        return;
    Settings::colourConfiguration.set(chosen.first());
    colourSettingsChanged(true);
}

void Preferences::clearColourConfiguration(const Sender&)
{
    Settings::colourConfiguration.remove();
    colourSettingsChanged(true);
}

void Preferences::thumbnailColourChanged()
{
    colourSettingsChanged(false);
}

void Preferences::colourSettingsChanged(bool configuration) const
{
    // The callback may not have been set, and calling an empty std::function would throw.
    if (m_colourSettingsChanged)
        m_colourSettingsChanged(configuration);
}

void Preferences::chooseSnapshotLocation(const Sender&)
{
    const QStringList chosen = m_interaction.runOpenPanel(
        Interaction::OpenRequest::folders("Choose A Directory To Save To", "Select", true, false));
    if (chosen.isEmpty())
        return;
    // Stored as a file URL, unlike the colour configuration, which is stored as a plain path.
    Settings::snapshotLocation.set(QUrl::fromLocalFile(chosen.first()));
}
