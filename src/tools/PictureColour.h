#pragma once

#include "platform/picture/ColourManagement.h"
#include "platform/ui/Sender.h"

#include <QObject>
#include <QSet>

class ColourSurface;
class Interaction;
class Session;
class ViewerState;

// The viewer's colour management: the configuration read from the "Colour
// configuration" setting (else $OCIO), reported once when it cannot be read
// and then left off; the display, view and look, remembered in settings;
// colour management switched on and off (remembered too); and each item's
// input space, stored on the item (none: the file rules decide). The current
// item's chain is built when one of those changes and shown on the picture.
// Main thread only.
class PictureColour : public QObject {
    Q_OBJECT
public:
    PictureColour(ViewerState& state, Session& session, ColourManagement& management, ColourSurface& surface,
                  Interaction& interaction);

    // Reads the configuration the settings name and the view they remember.
    void loadConfiguration();
    // The current item's chain on the picture, or none while inactive.
    void showCurrentColour();

    void toggleColourManagement(const Sender& sender);
    void setDisplay(const QString& display);
    void setView(const QString& view);
    // Empty for none.
    void setLook(const QString& look);
    // The current item's input space; empty goes back to the file rules.
    void setInputSpace(const QString& space);
    // The current item's own choice (empty: by file rule) and the space it is shown from.
    QString chosenInputSpace() const;
    QString shownInputSpace() const;
    // The space the file rules give the current item.
    QString ruledInputSpace() const;

    const ColourManagement& management() const { return m_management; }

signals:
    // The configuration, the view, the on/off state or the current item's space
    // changed: menus that list them are brought up to date.
    void choicesChanged();

private:
    void rememberView();

    ViewerState& m_state;
    Session& m_session;
    ColourManagement& m_management;
    ColourSurface& m_surface;
    Interaction& m_interaction;
    // Chains that could not be built, reported once each.
    QSet<QString> m_reported;
};
