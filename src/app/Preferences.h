#pragma once

#include "platform/ui/Sender.h"

#include <functional>

class Interaction;

// Settings at start-up and the two preference commands of the main window.
class Preferences {
public:
    explicit Preferences(Interaction& interaction) : m_interaction(interaction) {}

    // Corrects values left by older versions, registers the defaults and
    // stores the values forced at every start, in that order.
    void registerDefaultsAndApplyCorrections();

    // Returns every setting to its registered default; asks nothing.
    void resetPreferences(const Sender& sender);
    // Lets the user pick the snapshot folder.
    void chooseSnapshotLocation(const Sender& sender);
    // Lets the user pick the colour configuration file ("Colour configuration"), or
    // clear it (back to $OCIO); the configuration is then read again.
    void chooseColourConfiguration(const Sender& sender);
    void clearColourConfiguration(const Sender& sender);
    // "Colour-manage thumbnails" was switched.
    void thumbnailColourChanged();
    // What reads the configuration again (true) or redraws the thumbnails (false).
    void onColourSettingsChanged(std::function<void(bool configuration)> changed) { m_colourSettingsChanged = std::move(changed); }

private:
    void colourSettingsChanged(bool configuration) const;

    Interaction& m_interaction;
    std::function<void(bool configuration)> m_colourSettingsChanged;
};
