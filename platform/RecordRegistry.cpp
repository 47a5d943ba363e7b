/*
 * Keeps one heap copy of each record description and finds it by class name or by the meta-type id
 * of the record, its list or its optional. One mutex guards the tables, and entries are never
 * removed, so a returned pointer stays valid after the lock is released. Lookups give null for an
 * unknown type.
 */
#include "platform/RecordRegistry.h"

#include <QHash>
#include <QMutex>

#include <atomic>

namespace platform {

namespace {

struct Tables {
    QMutex mutex;
    QList<RecordType*> types;
    QHash<QByteArray, RecordType*> byName;
    QHash<int, RecordType*> byValue;
    QHash<int, RecordType*> byList;
    QHash<int, RecordType*> byOptional;
    std::atomic<int> generation{0};
};

// Built on first call, so static initialisers in other source files can register in any order.
Tables& tables()
{
    // Never destroyed: the types it holds live as long as the process.
    static Tables* t = new Tables;
    return *t;
}

const RecordType* find(const QHash<int, RecordType*>& table, QMetaType type)
{
    if (!type.isValid())
        return nullptr;
    QMutexLocker lock(&tables().mutex);
    return table.value(type.id());
}

} // namespace

void RecordRegistry::add(const RecordType& type)
{
    Tables& t = tables();
    QMutexLocker lock(&t.mutex);
    // The first registration of a name wins; a repeat leaves the tables and the generation
    // unchanged.
    if (t.byName.contains(type.className))
        return;
    auto* stored = new RecordType(type); // lives as long as the process
    t.types.append(stored);
    t.byName.insert(stored->className, stored);
    t.byValue.insert(stored->valueType.id(), stored);
    t.byList.insert(stored->listType.id(), stored);
    t.byOptional.insert(stored->optionalType.id(), stored);
    // Raised last, so whoever sees the new number also finds the new type.
    ++t.generation;
}

int RecordRegistry::generation()
{
    return tables().generation.load();
}

const RecordType* RecordRegistry::byName(const QByteArray& className)
{
    QMutexLocker lock(&tables().mutex);
    return tables().byName.value(className);
}

const RecordType* RecordRegistry::byValueType(QMetaType type)
{
    return find(tables().byValue, type);
}

const RecordType* RecordRegistry::byListType(QMetaType type)
{
    return find(tables().byList, type);
}

const RecordType* RecordRegistry::byOptionalType(QMetaType type)
{
    return find(tables().byOptional, type);
}

} // namespace platform
