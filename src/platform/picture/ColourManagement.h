#pragma once

#include "platform/picture/ColourConfiguration.h"

#include <QObject>

#include <map>

// The colour management the application applies: the configuration (or
// none: everything shows as without it), the display, view and look chosen,
// whether it is on, and the chain of each input space, built once and kept
// until one of those changes. Main thread; the chains it hands out are
// immutable and may be used on any thread.
class ColourManagement : public QObject {
    Q_OBJECT
public:
    // The file to read: the chosen one when there is one, else $OCIO; empty for none.
    static QString configurationPath(const QString& chosen);

    // Reads the file (none for an empty path). When it cannot be read,
    // colour management is off, false is returned and `error` names the file and the reason.
    bool load(const QString& path, QString* error);
    void setConfiguration(std::shared_ptr<const ColourConfiguration> configuration);
    const ColourConfiguration* configuration() const { return m_configuration.get(); }

    // Whether the chosen chain is applied (a configuration is there and it is switched on).
    bool isActive() const { return m_configuration && m_on; }
    bool isOn() const { return m_on; }
    void setOn(bool on);

    ColourView view() const { return m_view; }
    // Names the configuration does not have are replaced by its defaults.
    void setView(const ColourView& view);

    // The item's input space: its own when the configuration has it, else the
    // one its file rules give for the file.
    QString inputSpaceFor(const QString& itemSpace, const QString& filePath) const;
    // The chain of an input space while active; null otherwise, or when the
    // configuration cannot make it (the reason in lastError()).
    std::shared_ptr<const ColourTransform> transformFor(const QString& inputSpace) const;
    QString lastError() const { return m_lastError; }

signals:
    // The configuration, the view or the on/off state changed: pictures are drawn again.
    void changed();

private:
    ColourView validView(const ColourView& view) const;

    std::shared_ptr<const ColourConfiguration> m_configuration;
    ColourView m_view;
    bool m_on = true;
    mutable std::map<QString, std::shared_ptr<const ColourTransform>> m_transforms;
    mutable QString m_lastError;
};
