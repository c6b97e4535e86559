#pragma once

#include <QColor>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

// The per-user defaults store: registered defaults that apply while nothing is
// stored, over a QSettings INI file. Main thread only.
//
// Reads convert the stored or registered value to the type asked for ("2.35"
// read as a float is 2.35; an absent key reads as false, 0, empty or invalid).
// Colours are stored losslessly as "#AARRGGBB" text.
//
// A settings path that names anything but a regular file (a named pipe, a device, a
// folder) is neither read nor written: QSettings would block on it or read it without
// end. The store then keeps what is set in memory for the run, fileProblem() says why,
// and one line on standard error names the file and the reason.
class DefaultsStore {
public:
    // The store used by the application: the XDG config file of "Tellreel".
    static DefaultsStore& standard();
    // Points the standard store at another file (tests, a clean profile).
    static void useFile(const QString& path);

    explicit DefaultsStore(const QString& iniPath);

    void registerDefaults(const QVariantMap& defaults);
    const QVariantMap& registeredDefaults() const { return m_registered; }

    bool contains(const QString& key) const;      // stored or registered
    bool isStored(const QString& key) const;
    QVariant value(const QString& key) const;     // stored, else registered, else invalid

    bool boolValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    float floatValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    QString stringValue(const QString& key) const;
    QUrl urlValue(const QString& key) const;
    QColor colourValue(const QString& key) const;

    void setValue(const QString& key, const QVariant& value);
    void setColour(const QString& key, const QColor& colour);
    void remove(const QString& key);
    void synchronize();

    // Every key the application can see, stored or registered, with its value.
    QVariantMap dictionaryRepresentation() const;

    QString fileName() const;
    // Why the file is not used; empty when it is.
    const QString& fileProblem() const { return m_fileProblem; }

private:
    void store(const QString& key, const QVariant& value);

    QString m_fileName;
    QString m_fileProblem;
    std::unique_ptr<QSettings> m_settings;  // null when the file is not used
    QVariantMap m_unsaved;                  // what is set while the file is not used
    QVariantMap m_registered;
};
