#pragma once

#include "platform/RecordType.h"

#include <QMetaType>
#include <optional>

namespace platform {

// The record classes known to the mapper, by class name and by the meta-types of the record,
// a list of it and an optional one. Records register from a static initialiser.
class RecordRegistry {
public:
    template <typename T>
    static bool registerRecord(const char* name)
    {
        qRegisterMetaType<T>(name);
        qRegisterMetaType<QList<T>>();
        qRegisterMetaType<std::optional<T>>();
        add(RecordType::of<T>(name));
        return true;
    }

    static void add(const RecordType& type);
    // Changes whenever a type is added, so what was worked out from the registry can be redone.
    static int generation();
    static const RecordType* byName(const QByteArray& className);
    static const RecordType* byValueType(QMetaType type);
    static const RecordType* byListType(QMetaType type);
    static const RecordType* byOptionalType(QMetaType type);
};

} // namespace platform

// In the record's source file: makes the record known to the mapper and the archivers.
#define CITYMEDIA_REGISTER_RECORD(Class)                                                                               \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool citymediaRecordRegistered_##Class =                                                    \
        ::platform::RecordRegistry::registerRecord<Class>(#Class);                                                     \
    }
