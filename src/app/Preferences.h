#pragma once

#include "platform/ui/Sender.h"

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

private:
    Interaction& m_interaction;
};
