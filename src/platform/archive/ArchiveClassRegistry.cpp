/*
 * Keeps one factory per class name in a hash, so registering a name again replaces its earlier
 * factory; creating looks the name up once and runs the factory found there.
 */
#include "platform/archive/ArchiveClassRegistry.h"

void ArchiveClassRegistry::registerClass(const QString& className, Factory factory)
{
    m_factories.insert(className, std::move(factory));
}

bool ArchiveClassRegistry::contains(const QString& className) const
{
    return m_factories.contains(className);
}

std::shared_ptr<Archivable> ArchiveClassRegistry::create(const QString& className) const
{
    const auto it = m_factories.constFind(className);
    return it == m_factories.cend() ? nullptr : (*it)();
}

ArchiveClassRegistry& ArchiveClassRegistry::shared()
{
    static ArchiveClassRegistry registry;
    return registry;
}
