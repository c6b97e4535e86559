/*
 * Holds the current configuration, view and on/off switch, and hands out chains for input spaces
 * from a cache. The cache depends on the configuration and the view, so a change of either empties
 * it before changed() is emitted. Switching off keeps the chains, because `transformFor` checks
 * the state first. The built-in scene-linear transform is switched to the opposite of the active
 * state, so the two are not applied together.
 */
#include "ColourManagement.h"

#include "platform/media/SceneLinearDisplay.h"

QString ColourManagement::configurationPath(const QString& chosen)
{
    if (!chosen.trimmed().isEmpty())
        return chosen;
    return qEnvironmentVariable("OCIO");
}

bool ColourManagement::load(const QString& path, QString* error)
{
    if (path.isEmpty()) {
        setConfiguration(nullptr);
        return true;
    }
    std::shared_ptr<const ColourConfiguration> configuration = ColourConfiguration::load(path, error);
    // A failed read installs null as well, so the previous configuration does not stay in force.
    setConfiguration(configuration);
    return configuration != nullptr;
}

void ColourManagement::setConfiguration(std::shared_ptr<const ColourConfiguration> configuration)
{
    m_configuration = std::move(configuration);
    m_transforms.clear();
    m_lastError.clear();
    // The view chosen under the old configuration is kept as far as the new one has its names.
    m_view = validView(m_view);
    SceneLinearDisplay::useBuiltInTransform(!isActive());
    emit changed();
}

void ColourManagement::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    SceneLinearDisplay::useBuiltInTransform(!isActive());
    emit changed();
}

ColourView ColourManagement::validView(const ColourView& view) const
{
    // With nothing to check against, the names pass unchanged and are checked once a configuration
    // is set.
    if (!m_configuration)
        return view;
    ColourView valid = view;
    if (!m_configuration->displays().contains(valid.display))
        valid.display = m_configuration->defaultDisplay();
    // Checked after the display, since views belong to a display: a replaced display may lack the
    // view that was valid before.
    if (!m_configuration->views(valid.display).contains(valid.view))
        valid.view = m_configuration->defaultView(valid.display);
    if (!valid.look.isEmpty() && !m_configuration->looks().contains(valid.look))
        valid.look.clear();
    return valid;
}

void ColourManagement::setView(const ColourView& view)
{
    const ColourView valid = validView(view);
    if (valid == m_view)
        return;
    m_view = valid;
    m_transforms.clear();
    emit changed();
}

QString ColourManagement::inputSpaceFor(const QString& itemSpace, const QString& filePath) const
{
    if (!m_configuration)
        return itemSpace;
    if (m_configuration->hasColourSpace(itemSpace))
        return itemSpace;
    return m_configuration->inputSpaceForFile(filePath);
}

std::shared_ptr<const ColourTransform> ColourManagement::transformFor(const QString& inputSpace) const
{
    if (!isActive() || inputSpace.isEmpty())
        return nullptr;
    const auto found = m_transforms.find(inputSpace);
    if (found != m_transforms.end())
        return found->second;
    QString error;
    std::shared_ptr<const ColourTransform> transform = m_configuration->transform(inputSpace, m_view, &error);
    if (!transform)
        m_lastError = error;
    // A null result is stored too, so a space that cannot be converted is not tried again at each
    // request.
    m_transforms.emplace(inputSpace, transform);
    return transform;
}
