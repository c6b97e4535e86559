/*
 * Each setting with a valid default adds its address to a function-local list, which therefore
 * exists before the first global setting registers.
 */
#include "Setting.h"

namespace {
QList<const SettingBase*>& registry()
{
    static QList<const SettingBase*> settings;
    return settings;
}
}

SettingBase::SettingBase(const char* key, QVariant registeredDefault)
    : m_key(QString::fromUtf8(key))
    , m_default(std::move(registeredDefault))
{
    if (m_default.isValid())
        registry().append(this);
}

const QList<const SettingBase*>& SettingBase::registered()
{
    return registry();
}
