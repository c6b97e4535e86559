/*
 * Looks a key up first among the stored values, then among the registered defaults, and converts
 * the result in the typed getters. Stored values live in m_settings, or in m_unsaved when the
 * constructor refused the file; the null state of m_settings picks the branch in each access.
 * Writes pass through store(), after colours and URLs have become text. One standard store, built
 * on first use, serves the whole application.
 */
#include "DefaultsStore.h"

#include "platform/files/RegularFile.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace {
// Local to the function, so the pointer exists whenever it is first asked for, even during static
// initialisation.
std::unique_ptr<DefaultsStore>& standardStore()
{
    static std::unique_ptr<DefaultsStore> store;
    return store;
}

QString defaultIniPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tellreel/Tellreel.conf";
}

// QSettings INI values come back as strings; "true"/"false" must read as booleans.
bool toBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toLower();
        if (s == "true" || s == "yes")
            return true;
        if (s == "false" || s == "no" || s.isEmpty())
            return false;
        // Other text counts as a number: "2" is true, "0.0" is false, and text that is no number
        // parses to 0 and so is false.
        return s.toDouble() != 0.0;
    }
    return v.toBool();
}
}

DefaultsStore& DefaultsStore::standard()
{
    auto& store = standardStore();
    // Calling useFile() before the first standard() means the default file is never opened.
    if (!store)
        store = std::make_unique<DefaultsStore>(defaultIniPath());
    return *store;
}

// The former store is destroyed here, so a reference obtained earlier from standard() must not be
// used afterwards.
void DefaultsStore::useFile(const QString& path)
{
    standardStore() = std::make_unique<DefaultsStore>(path);
}

DefaultsStore::DefaultsStore(const QString& iniPath)
    : m_fileName(QFileInfo(iniPath).absoluteFilePath())
{
    // QSettings opens and reads the file itself, so the type is checked before it may.
    if (QFileInfo::exists(iniPath))
        m_fileProblem = RegularFile::refusal(iniPath);
    if (m_fileProblem.isEmpty()) {
        m_settings = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
        return;
    }
    std::fprintf(stderr, "Tellreel: the settings file \"%s\" is not used: %s; settings made now are kept until quit only.\n",
                 qPrintable(m_fileName), qPrintable(m_fileProblem));
}

// Adds to the defaults already registered; a key registered twice keeps the later value. Nothing
// is written to the file.
void DefaultsStore::registerDefaults(const QVariantMap& defaults)
{
    for (auto it = defaults.begin(); it != defaults.end(); ++it)
        m_registered.insert(it.key(), it.value());
}

bool DefaultsStore::contains(const QString& key) const
{
    return isStored(key) || m_registered.contains(key);
}

bool DefaultsStore::isStored(const QString& key) const
{
    return m_settings ? m_settings->contains(key) : m_unsaved.contains(key);
}

QVariant DefaultsStore::value(const QString& key) const
{
    if (!isStored(key))
        return m_registered.value(key);
    return m_settings ? m_settings->value(key) : m_unsaved.value(key);
}

bool DefaultsStore::boolValue(const QString& key) const
{
    return toBool(value(key));
}

qint64 DefaultsStore::integerValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s == "true")
            return 1;
        // Goes through double so that text with a fraction still reads: "2.35" gives 2. "false" is
        // no number and gives 0.
        return static_cast<qint64>(s.toDouble());
    }
    return v.toLongLong();
}


float DefaultsStore::floatValue(const QString& key) const
{
    return static_cast<float>(doubleValue(key));
}

double DefaultsStore::doubleValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s == "true")
            return 1.0;
        return s.toDouble();
    }
    return v.toDouble();
}

QString DefaultsStore::stringValue(const QString& key) const
{
    const QVariant v = value(key);
    // Only a value still held as a bool becomes "1" or "0"; text such as "true" is returned
    // unchanged.
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? "1" : "0";
    return v.toString();
}

QUrl DefaultsStore::urlValue(const QString& key) const
{
    const QVariant v = value(key);
    if (v.typeId() == QMetaType::QUrl)
        return v.toUrl();
    return QUrl(v.toString());
}

QColor DefaultsStore::colourValue(const QString& key) const
{
    const QVariant v = value(key);
    // A registered default may still be a QColor, while a stored colour is text and is parsed
    // below.
    if (v.typeId() == QMetaType::QColor)
        return v.value<QColor>();
    return QColor::fromString(v.toString());
}

// Colours and URLs are turned into text first, since QSettings would write them to the INI file in
// its serialised @Variant form, which colourValue() and urlValue() could not parse as text.
void DefaultsStore::setValue(const QString& key, const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor) {
        setColour(key, value.value<QColor>());
        return;
    }
    if (value.typeId() == QMetaType::QUrl) {
        store(key, value.toUrl().toString());
        return;
    }
    store(key, value);
}

void DefaultsStore::setColour(const QString& key, const QColor& colour)
{
    // Alpha comes first: red with alpha 128 is stored as "#80ff0000".
    store(key, colour.name(QColor::HexArgb));
}

void DefaultsStore::store(const QString& key, const QVariant& value)
{
    if (m_settings)
        m_settings->setValue(key, value);
    else
        m_unsaved.insert(key, value);
}

// Removes only the stored value, so a registered default shows through again. QSettings also drops
// the keys grouped below this one, such as "key/child".
void DefaultsStore::remove(const QString& key)
{
    if (m_settings)
        m_settings->remove(key);
    else
        m_unsaved.remove(key);
}

// Writes pending changes and picks up those made to the file by others; without a file there is
// nothing to do.
void DefaultsStore::synchronize()
{
    if (m_settings)
        m_settings->sync();
}

QVariantMap DefaultsStore::dictionaryRepresentation() const
{
    // Starts from the defaults and lets stored values replace them, the same precedence as
    // value().
    QVariantMap all = m_registered;
    const QStringList keys = m_settings ? m_settings->allKeys() : m_unsaved.keys();
    for (const QString& key : keys)
        all.insert(key, value(key));
    return all;
}

QString DefaultsStore::fileName() const
{
    return m_settings ? m_settings->fileName() : m_fileName;
}
