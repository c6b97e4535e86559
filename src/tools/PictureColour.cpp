/*
 * Decides which colour transform the current item is shown through and keeps the choices behind it
 * in settings or on the item. Changes to the display, view or look go to the colour management
 * object, whose change signal redraws the picture and tells the menus. An item's input space lives
 * on the item instead, so changing it triggers those two steps directly.
 */
#include "PictureColour.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Interaction.h"
#include "session/Session.h"
#include "tools/ColourSurface.h"
#include "viewer/ViewerState.h"

PictureColour::PictureColour(ViewerState& state, Session& session, ColourManagement& management,
                             ColourSurface& surface, Interaction& interaction)
    : m_state(state)
    , m_session(session)
    , m_management(management)
    , m_surface(surface)
    , m_interaction(interaction)
{
    // The setters for display, view and look rely on this connection and do not redraw themselves.
    // With this object as context, the connection ends when it is destroyed.
    connect(&m_management, &ColourManagement::changed, this, [this] {
        showCurrentColour();
        emit choicesChanged();
    });
}

void PictureColour::loadConfiguration()
{
    const QString path = ColourManagement::configurationPath(Settings::colourConfiguration.value());
    m_management.setOn(!Settings::colourManagementOff.value());
    // Forgetting the reported spaces lets a newly read configuration report its own failures, even
    // for the same names.
    m_reported.clear();
    QString error;
    if (!m_management.load(path, &error)) {
        Interaction::Alert alert;
        alert.message = error;
        alert.informativeText = QStringLiteral("Pictures are shown without colour management.");
        alert.file = path;
        m_interaction.runAlert(alert);
    }
    // Applied even when loading failed, so the remembered choices are in place regardless.
    m_management.setView({Settings::colourDisplay.value(), Settings::colourView.value(), Settings::colourLook.value()});
}

void PictureColour::showCurrentColour()
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current || !m_management.isActive()) {
        // A null transform shows the picture without colour management.
        m_surface.showPictureColour(nullptr);
        return;
    }
    const QString space = shownInputSpace();
    std::shared_ptr<const ColourTransform> colour = m_management.transformFor(space);
    // The key is the resolved input space, so two items sharing a space that fails raise one alert
    // between them. The space is noted before the alert runs, so a call made while it is open does
    // not raise a second one.
    if (!colour && !m_reported.contains(space)) {
        m_reported.insert(space);
        Interaction::Alert alert;
        alert.message = m_management.lastError();
        alert.informativeText = QStringLiteral("The picture is shown without colour management.");
        m_interaction.runAlert(alert);
    }
    m_surface.showPictureColour(colour);
}

void PictureColour::toggleColourManagement(const Sender&)
{
    m_management.setOn(!m_management.isOn());
    // The setting holds the opposite sense, "off", and is taken from the state after the switch.
    Settings::colourManagementOff.set(!m_management.isOn());
}

void PictureColour::rememberView()
{
    const ColourView view = m_management.view();
    Settings::colourDisplay.set(view.display);
    Settings::colourView.set(view.view);
    Settings::colourLook.set(view.look);
}

void PictureColour::setDisplay(const QString& display)
{
    ColourView view = m_management.view();
    view.display = display;
    // The old view name may not belong to the new display, so that display's default replaces it;
    // with no configuration the name stays.
    if (const ColourConfiguration* configuration = m_management.configuration())
        view.view = configuration->defaultView(display);
    m_management.setView(view);
    rememberView();
}

void PictureColour::setView(const QString& name)
{
    ColourView view = m_management.view();
    view.view = name;
    m_management.setView(view);
    rememberView();
}

void PictureColour::setLook(const QString& look)
{
    ColourView view = m_management.view();
    view.look = look;
    m_management.setView(view);
    rememberView();
}

void PictureColour::setInputSpace(const QString& space)
{
    const MoviePtr& current = m_state.mCurrentMovie();
    // Choosing the same space again must not mark the session as modified.
    if (!current || current->colourSpace() == space)
        return;
    current->setColourSpace(space);
    m_session.setSessionIsModified(true);
    showCurrentColour();
    emit choicesChanged();
}

QString PictureColour::chosenInputSpace() const
{
    const MoviePtr& current = m_state.mCurrentMovie();
    return current ? current->colourSpace() : QString();
}

QString PictureColour::ruledInputSpace() const
{
    const MoviePtr& current = m_state.mCurrentMovie();
    // The empty first argument leaves out the item's own choice, so the file rules answer even
    // when a choice is set.
    return current ? m_management.inputSpaceFor({}, current->filepathString()) : QString();
}

QString PictureColour::shownInputSpace() const
{
    const MoviePtr& current = m_state.mCurrentMovie();
    if (!current)
        return {};
    return m_management.inputSpaceFor(current->colourSpace(), current->filepathString());
}
