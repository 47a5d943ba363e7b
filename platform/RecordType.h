/*
 * Hides the C++ type of a record class behind meta-types and plain function pointers, so that one
 * piece of code can handle records, lists and optionals of many classes. The template function is
 * the one place where T is known: it stores captureless lambdas that cast void pointers back to T,
 * QList<T> or std::optional<T>. Nothing checks those casts at run time, so a caller must pass a
 * pointer to exactly the type that the matching meta-type describes.
 */
#pragma once

#include "platform/ValueTransformer.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <optional>

namespace platform {

// What the mapper knows of one record class: its meta-object, the meta-types of the record,
// a list of it and an optional one, the class's declarations, and typed helpers for the
// containers (so the mapper needs no per-class code).
struct RecordType {
    QByteArray className;
    const QMetaObject* metaObject = nullptr;
    QMetaType valueType;
    QMetaType listType;
    QMetaType optionalType;
    int modelVersion = 1;
    bool archiveDecodesOverDefaults = true;

    // This pointer and the next three hold static functions of the class; they are stored here,
    // not called, so each map or list is built when a caller asks for it.
    KeyMap (*jsonKeys)() = nullptr;
    TransformerMap (*transformers)() = nullptr;
    KeyMap (*archiveKeys)() = nullptr;
    QStringList (*keysReadByHand)() = nullptr;
    // Stays nullptr for a class that declares no such function, so test it before calling.
    bool (*setJSONValue)(void* record, const QString& key, const QJsonValue& value) = nullptr;

    qsizetype (*listSize)(const void* list) = nullptr;
    const void* (*listAt)(const void* list, qsizetype index) = nullptr;
    void (*listAppend)(void* list, const void* record) = nullptr;
    void (*listAppendMove)(void* list, void* record) = nullptr; // leaves the record moved from
    const void* (*optionalValue)(const void* optional) = nullptr; // nullptr when empty
    void (*optionalAssign)(void* optional, const void* record) = nullptr; // nullptr resets

    template <typename T>
    static RecordType of(const char* name)
    {
        RecordType t;
        t.className = name;
        t.metaObject = &T::staticMetaObject;
        t.valueType = QMetaType::fromType<T>();
        t.listType = QMetaType::fromType<QList<T>>();
        t.optionalType = QMetaType::fromType<std::optional<T>>();
        t.modelVersion = T::modelVersion;
        t.archiveDecodesOverDefaults = T::archiveDecodesOverDefaults;
        t.jsonKeys = &T::JSONKeyPathsByPropertyKey;
        t.transformers = &T::JSONTransformers;
        t.archiveKeys = &T::archiveKeysByPropertyKey;
        t.keysReadByHand = &T::JSONKeysReadByHand;
        // The test is made at compile time, so a class without setJSONValue still compiles and
        // simply leaves the pointer null.
        if constexpr (requires(T & r, const QString& k, const QJsonValue& v) { T::setJSONValue(r, k, v); })
            t.setJSONValue = [](void* r, const QString& k, const QJsonValue& v) {
                return T::setJSONValue(*static_cast<T*>(r), k, v);
            };
        t.listSize = [](const void* l) { return static_cast<const QList<T>*>(l)->size(); };
        // The result points into the list itself: the index must be from 0 to size - 1, and
        // changing the list can invalidate the pointer.
        t.listAt = [](const void* l, qsizetype i) -> const void* { return &static_cast<const QList<T>*>(l)->at(i); };
        t.listAppend = [](void* l, const void* r) { static_cast<QList<T>*>(l)->append(*static_cast<const T*>(r)); };
        t.listAppendMove = [](void* l, void* r) { static_cast<QList<T>*>(l)->append(std::move(*static_cast<T*>(r))); };
        t.optionalValue = [](const void* o) -> const void* {
            const auto* opt = static_cast<const std::optional<T>*>(o);
            return opt->has_value() ? &**opt : nullptr;
        };
        t.optionalAssign = [](void* o, const void* r) {
            auto* opt = static_cast<std::optional<T>*>(o);
            if (r)
                *opt = *static_cast<const T*>(r);
            else
                opt->reset();
        };
        return t;
    }
};

} // namespace platform
