#pragma once

#include "platform/picture/ColourTransform.h"

#include <QString>
#include <QStringList>

#include <memory>

// An OpenColorIO configuration read from a file: its colour spaces, its
// displays with their views, its looks, its file rules, and the chains built
// from them. Immutable once read; any thread.
class ColourConfiguration {
public:
    // The file read, or null with `error` naming the file and OpenColorIO's reason.
    static std::shared_ptr<const ColourConfiguration> load(const QString& path, QString* error);
    ~ColourConfiguration();

    QString path() const { return m_path; }
    QStringList colourSpaces() const;
    QStringList displays() const;
    QString defaultDisplay() const;
    QStringList views(const QString& display) const;
    QString defaultView(const QString& display) const;
    QStringList looks() const;
    bool hasColourSpace(const QString& name) const;

    // The input space of a media file: the one its file rules give, else the
    // default role, else the first space.
    QString inputSpaceForFile(const QString& filePath) const;

    // The chain from `inputSpace` through the scene-linear reference to the
    // display and view (with the look when one is named); null with `error`
    // when the configuration cannot make it.
    std::shared_ptr<const ColourTransform> transform(const QString& inputSpace, const ColourView& view,
                                                     QString* error) const;

    struct Private;

private:
    ColourConfiguration(const QString& path, std::unique_ptr<Private> d);

    QString m_path;
    std::unique_ptr<Private> d;
};
