#pragma once

#include "platform/archive/Archivable.h"
#include "platform/archive/ArchiveClassRegistry.h"
#include "platform/archive/KeyedArchiver.h"
#include "platform/archive/KeyedUnarchiver.h"

#include <QVariantList>

#include <memory>

// A small record graph for the archive tests: named nodes with children and a parent link,
// so that sharing and cycles can be built.
class Node : public Archivable {
public:
    QString name;
    qint64 weight = 0;
    QVariantList children;            // of Node records
    std::shared_ptr<Node> parent;     // back link: a cycle with children

    QString archiveClassName() const override { return QStringLiteral("Node"); }
    void encodeWithCoder(KeyedArchiver& coder) const override
    {
        coder.encodeObject(name, QStringLiteral("name"));
        coder.encodeInt64(weight, QStringLiteral("weight"));
        coder.encodeObject(children, QStringLiteral("children"), KeyedArchiver::MutableContainers);
        coder.encodeObject(parent, QStringLiteral("parent"));
    }
    void initWithCoder(KeyedUnarchiver& coder) override
    {
        name = coder.decodeObject(QStringLiteral("name")).toString();
        weight = coder.decodeInt64(QStringLiteral("weight"));
        children = coder.decodeObject(QStringLiteral("children")).toList();
        parent = coder.decodeObjectOf<Node>(QStringLiteral("parent"));
    }
};

inline const ArchiveClassRegistry& testRegistry()
{
    static const ArchiveClassRegistry registry = [] {
        ArchiveClassRegistry r;
        r.registerClass<Node>(QStringLiteral("Node"));
        return r;
    }();
    return registry;
}
