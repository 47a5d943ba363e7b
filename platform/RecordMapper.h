#pragma once

#include "platform/RecordRegistry.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QVariant>
#include <optional>

namespace platform {

// Maps registered records (see Record) from and to JSON through their key maps and value
// transformers, and into archive trees: a record becomes a map holding its class name, its
// model version and each property that has a value, under its archive key. JSON keys a record
// does not declare, nulls and values of the wrong type never fail: they are skipped and
// reported once on the console (the key and class only, never the value).
class RecordMapper {
public:
    enum class Keys {
        Archive, // the class's archive keys; properties with an empty key are left out
        PropertyNames, // every property under its own name (still leaving out excluded ones)
    };

    // --- JSON -----------------------------------------------------------------------------
    template <typename T>
    static T fromJson(const QJsonObject& json)
    {
        T record;
        applyJson(&record, type<T>(), json);
        return record;
    }
    // nullopt when the value is not a JSON object.
    template <typename T>
    static std::optional<T> fromJsonValue(const QJsonValue& value)
    {
        if (!value.isObject())
            return std::nullopt;
        return fromJson<T>(value.toObject());
    }
    // Records taken from one JSON list at most: a longer list is cut there (reported once per
    // class), so one answer cannot hold the process's memory with its records.
    static constexpr qsizetype MaxListRecords = 10000;

    // Each object of the array, in order, up to MaxListRecords; other elements are skipped. Not
    // an array: empty.
    template <typename T>
    static QList<T> listFromJson(const QJsonValue& value)
    {
        QList<T> list;
        const QJsonArray array = value.toArray();
        for (const QJsonValue& element : array) {
            if (!element.isObject())
                continue;
            if (list.size() == MaxListRecords) {
                reportListCut(type<T>());
                break;
            }
            list.append(fromJson<T>(element.toObject()));
        }
        return list;
    }
    template <typename T>
    static QJsonObject toJson(const T& record)
    {
        return toJson(&record, type<T>());
    }

    // Key-value setting by JSON key; false (reported once) when the record has no such key.
    template <typename T>
    static bool setValue(T& record, const QString& jsonKey, const QJsonValue& value)
    {
        return setJsonKey(&record, type<T>(), jsonKey, value);
    }

    static void applyJson(void* record, const RecordType& type, const QJsonObject& json);
    static QJsonObject toJson(const void* record, const RecordType& type);
    static bool setJsonKey(void* record, const RecordType& type, const QString& jsonKey, const QJsonValue& value);

    // Converts a JSON value into a value of the meta-type (records, lists and optionals of
    // records included); nullopt when it does not fit.
    static std::optional<QVariant> valueFromJson(const QJsonValue& json, QMetaType target);
    static QJsonValue valueToJson(const QVariant& value);

    // --- equality, hashing ----------------------------------------------------------------
    // Hash over every property's value; records that compare equal hash alike.
    template <typename T>
    static size_t hash(const T& record, size_t seed = 0)
    {
        return hashValue(QVariant::fromValue(record), seed);
    }
    static size_t hashValue(const QVariant& value, size_t seed = 0);

    // --- archive trees --------------------------------------------------------------------
    // nullopt when the value (or something inside it) cannot be archived.
    static std::optional<QVariant> archiveTree(const QVariant& value, Keys keys = Keys::Archive);

    // Receives the archive tree of a value without it being built: maps (records included) with
    // their entry count first and their entries in key order, as a QVariantMap holds them; lists
    // with their length first; every other value as itself (an invalid one for nil).
    class TreeVisitor {
    public:
        virtual ~TreeVisitor() = default;
        virtual void beginMap(qsizetype size) = 0;
        virtual void key(const QString& key) = 0; // before each entry's value
        virtual void endMap() {}
        virtual void beginList(qsizetype size) = 0;
        virtual void endList() {}
        virtual void value(const QVariant& leaf) = 0;
    };
    // Walks the archive tree that archiveTree() would give; false (the visitor then holds part
    // of a tree) when the value cannot be archived.
    static bool walkArchiveTree(const QVariant& value, TreeVisitor& visitor, Keys keys = Keys::Archive);
    // The value of the target type that the tree holds; nullopt when it holds something else.
    static std::optional<QVariant> fromArchiveTree(const QVariant& tree, QMetaType target, Keys keys = Keys::Archive);
    template <typename T>
    static std::optional<T> fromArchiveTree(const QVariant& tree, Keys keys = Keys::Archive)
    {
        const std::optional<QVariant> value = fromArchiveTree(tree, QMetaType::fromType<T>(), keys);
        if (!value)
            return std::nullopt;
        return value->template value<T>();
    }
    static bool isArchivable(const QVariant& value);

    // Reports a problem with outside input once per process. Each subject (a record class, a
    // store) remembers at most MaxReportsPerSubject different reports; the one after them is
    // reported as a single line that ends the subject's reports, so outside input that brings
    // new keys without end grows neither memory nor the console.
    static void reportOnce(const QString& subject, const QString& message);
    static constexpr qsizetype MaxReportsPerSubject = 100;
    // How many reports are remembered, all subjects together.
    static qsizetype rememberedReports();

    // Reports once per class that a list of its records was cut at MaxListRecords.
    static void reportListCut(const RecordType& type);

    static inline const QString ClassKey = QStringLiteral("$class");
    static inline const QString VersionKey = QStringLiteral("$version");

private:
    // Registered types live as long as the process, so each instantiation looks its type up once.
    template <typename T>
    static const RecordType& type()
    {
        static const RecordType* const t = [] {
            if (const RecordType* known = RecordRegistry::byValueType(QMetaType::fromType<T>()))
                return known;
            RecordRegistry::add(RecordType::of<T>(QMetaType::fromType<T>().name()));
            return RecordRegistry::byValueType(QMetaType::fromType<T>());
        }();
        return *t;
    }
};

} // namespace platform
