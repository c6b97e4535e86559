#pragma once

#include "DefaultsStore.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <type_traits>

// One named setting of the defaults store with its type. A setting with a
// registered default carries it; one without reads as false, 0 or empty while
// nothing is stored.
class SettingBase {
public:
    SettingBase(const char* key, QVariant registeredDefault);
    SettingBase(const SettingBase&) = delete;
    SettingBase& operator=(const SettingBase&) = delete;

    const QString& key() const { return m_key; }
    const QVariant& registeredDefault() const { return m_default; }
    bool isStored() const { return DefaultsStore::standard().isStored(m_key); }
    void remove() const { DefaultsStore::standard().remove(m_key); }

    // Every setting declared with a registered default, in declaration order.
    static const QList<const SettingBase*>& registered();

protected:
    DefaultsStore& store() const { return DefaultsStore::standard(); }

private:
    QString m_key;
    QVariant m_default;
};

template<typename T>
class Setting : public SettingBase {
public:
    explicit Setting(const char* key) : SettingBase(key, QVariant()) {}
    Setting(const char* key, T registeredDefault) : SettingBase(key, QVariant::fromValue(registeredDefault)) {}
    // A default registered as text and read as T ("2.35" read as a number).
    Setting(const char* key, const QString& registeredText)
        requires(!std::is_same_v<T, QString>)
        : SettingBase(key, registeredText)
    {
    }

    T value() const;
    void set(const T& value) const { store().setValue(key(), QVariant::fromValue(value)); }
};

template<> inline bool Setting<bool>::value() const { return store().boolValue(key()); }
template<> inline qint64 Setting<qint64>::value() const { return store().integerValue(key()); }
template<> inline float Setting<float>::value() const { return store().floatValue(key()); }
template<> inline double Setting<double>::value() const { return store().doubleValue(key()); }
template<> inline QString Setting<QString>::value() const { return store().stringValue(key()); }
template<> inline QUrl Setting<QUrl>::value() const { return store().urlValue(key()); }
template<> inline QColor Setting<QColor>::value() const { return store().colourValue(key()); }
template<> inline QVariant Setting<QVariant>::value() const { return store().value(key()); }
template<> inline QStringList Setting<QStringList>::value() const { return store().value(key()).toStringList(); }
