#include "platform/RecordMapper.h"

#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QImage>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaProperty>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcRecords, "citymedia.platform.records")

namespace platform {

namespace {

struct PropertyPlan {
    QMetaProperty property;
    QString name;
    QString jsonKey;
    QString archiveKey; // empty: left out of archives
    ValueTransformer transformer;
    bool hasTransformer = false;
};

struct Plan {
    QList<PropertyPlan> properties;
    QHash<QString, QList<int>> byJsonKey; // one JSON key may fill several properties
};

const Plan& planFor(const RecordType& type)
{
    static QMutex mutex;
    static QHash<const RecordType*, Plan*> plans;
    QMutexLocker lock(&mutex);
    if (Plan* plan = plans.value(&type))
        return *plan;
    auto* plan = new Plan;
    const KeyMap jsonKeys = type.jsonKeys ? type.jsonKeys() : KeyMap();
    const KeyMap archiveKeys = type.archiveKeys ? type.archiveKeys() : KeyMap();
    const TransformerMap transformers = type.transformers ? type.transformers() : TransformerMap();
    const QMetaObject* mo = type.metaObject;
    for (int i = 0; i < mo->propertyCount(); ++i) {
        PropertyPlan p;
        p.property = mo->property(i);
        p.name = QString::fromLatin1(p.property.name());
        p.jsonKey = jsonKeys.value(p.name, p.name);
        p.archiveKey = archiveKeys.value(p.name, p.name);
        if (transformers.contains(p.name)) {
            p.transformer = transformers.value(p.name);
            p.hasTransformer = true;
        }
        plan->byJsonKey[p.jsonKey].append(int(plan->properties.size()));
        plan->properties.append(p);
    }
    plans.insert(&type, plan);
    return *plan;
}

QString numberText(double d)
{
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
}

std::optional<bool> boolFromText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"yes" || t == u"1")
        return true;
    if (t == u"false" || t == u"no" || t == u"0" || t.isEmpty())
        return false;
    return std::nullopt;
}

std::optional<double> numberFromJson(const QJsonValue& json)
{
    if (json.isDouble())
        return json.toDouble();
    if (json.isBool())
        return json.toBool() ? 1.0 : 0.0;
    if (json.isString()) {
        bool ok = false;
        const double d = json.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return std::nullopt;
}

template <typename I>
std::optional<QVariant> integerFromJson(const QJsonValue& json)
{
    if (json.isString()) {
        bool ok = false;
        const qlonglong v = json.toString().trimmed().toLongLong(&ok);
        if (ok && v >= qlonglong(std::numeric_limits<I>::min())
            && (v < 0 || qulonglong(v) <= qulonglong(std::numeric_limits<I>::max())))
            return QVariant::fromValue(I(v));
    }
    const std::optional<double> d = numberFromJson(json);
    if (!d || !std::isfinite(*d) || *d < double(std::numeric_limits<I>::min())
        || *d > double(std::numeric_limits<I>::max()))
        return std::nullopt;
    return QVariant::fromValue(I(std::trunc(*d)));
}

// A value that counts as "nil": not encoded into archives.
bool isNil(const QVariant& value)
{
    if (!value.isValid())
        return true;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString().isNull();
    case QMetaType::QByteArray:
        return value.toByteArray().isNull();
    case QMetaType::QDateTime:
        return value.toDateTime().isNull();
    case QMetaType::QUrl:
        return value.toUrl().isEmpty();
    case QMetaType::QImage:
        return value.value<QImage>().isNull();
    default:
        break;
    }
    if (const RecordType* t = RecordRegistry::byOptionalType(value.metaType()))
        return t->optionalValue(value.constData()) == nullptr;
    return false;
}

bool isPlainArchivable(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::QString: case QMetaType::QByteArray: case QMetaType::QDateTime:
    case QMetaType::QDate: case QMetaType::QUrl: case QMetaType::QStringList:
        return true;
    default:
        break;
    }
    if (type.flags() & (QMetaType::IsPointer | QMetaType::PointerToQObject | QMetaType::PointerToGadget))
        return false;
    return type.hasRegisteredDataStreamOperators();
}

QVariant defaultValue(QMetaType type)
{
    if (type.id() == QMetaType::QVariant)
        return QVariant();
    return QVariant(type);
}

} // namespace

void RecordMapper::reportOnce(const QString& message)
{
    static QMutex mutex;
    static QSet<QString> reported;
    QMutexLocker lock(&mutex);
    if (reported.contains(message))
        return;
    reported.insert(message);
    qCWarning(lcRecords).noquote() << message;
}

// --- JSON ----------------------------------------------------------------------------------

std::optional<QVariant> RecordMapper::valueFromJson(const QJsonValue& json, QMetaType target)
{
    if (json.isNull() || json.isUndefined())
        return defaultValue(target);
    if (const RecordType* t = RecordRegistry::byValueType(target)) {
        if (!json.isObject())
            return std::nullopt;
        QVariant v(target);
        applyJson(v.data(), *t, json.toObject());
        return v;
    }
    if (const RecordType* t = RecordRegistry::byOptionalType(target)) {
        if (!json.isObject())
            return std::nullopt;
        QVariant record(t->valueType);
        applyJson(record.data(), *t, json.toObject());
        QVariant v(target);
        t->optionalAssign(v.data(), record.constData());
        return v;
    }
    if (const RecordType* t = RecordRegistry::byListType(target)) {
        if (!json.isArray())
            return std::nullopt;
        QVariant v(target);
        for (const QJsonValue& element : json.toArray()) {
            if (!element.isObject())
                continue;
            QVariant record(t->valueType);
            applyJson(record.data(), *t, element.toObject());
            t->listAppend(v.data(), record.constData());
        }
        return v;
    }
    switch (target.id()) {
    case QMetaType::QString:
        if (json.isString())
            return json.toString();
        if (json.isDouble())
            return numberText(json.toDouble());
        if (json.isBool())
            return json.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return std::nullopt;
    case QMetaType::Bool:
        if (json.isBool())
            return json.toBool();
        if (json.isDouble())
            return json.toDouble() != 0;
        if (json.isString()) {
            if (const auto b = boolFromText(json.toString()))
                return *b;
        }
        return std::nullopt;
    case QMetaType::Int:
        return integerFromJson<int>(json);
    case QMetaType::UInt:
        return integerFromJson<uint>(json);
    case QMetaType::LongLong:
        return integerFromJson<qlonglong>(json);
    case QMetaType::ULongLong:
        return integerFromJson<qulonglong>(json);
    case QMetaType::Double:
    case QMetaType::Float: {
        const std::optional<double> d = numberFromJson(json);
        if (!d)
            return std::nullopt;
        QVariant v(*d);
        v.convert(target);
        return v;
    }
    case QMetaType::QDateTime: {
        if (json.isDouble())
            return QDateTime::fromSecsSinceEpoch(qint64(json.toDouble()));
        const QDateTime dt = QDateTime::fromString(json.toString(), Qt::ISODateWithMs);
        if (dt.isValid())
            return dt;
        return std::nullopt;
    }
    case QMetaType::QStringList: {
        if (!json.isArray())
            return std::nullopt;
        QStringList list;
        for (const QJsonValue& element : json.toArray()) {
            if (element.isString())
                list.append(element.toString());
            else if (element.isDouble())
                list.append(numberText(element.toDouble()));
        }
        return list;
    }
    case QMetaType::QVariant: // a QVariant property takes the value itself
        return json.toVariant();
    case QMetaType::QVariantList:
        if (!json.isArray())
            return std::nullopt;
        return json.toArray().toVariantList();
    case QMetaType::QVariantMap:
        if (!json.isObject())
            return std::nullopt;
        return json.toObject().toVariantMap();
    case QMetaType::QJsonValue:
        return QVariant::fromValue(json);
    case QMetaType::QJsonObject:
        if (!json.isObject())
            return std::nullopt;
        return QVariant::fromValue(json.toObject());
    case QMetaType::QJsonArray:
        if (!json.isArray())
            return std::nullopt;
        return QVariant::fromValue(json.toArray());
    default:
        break;
    }
    QVariant v = json.toVariant();
    if (v.metaType() == target || v.convert(target))
        return v;
    return std::nullopt;
}

QJsonValue RecordMapper::valueToJson(const QVariant& value)
{
    if (!value.isValid())
        return QJsonValue::Null;
    const QMetaType mt = value.metaType();
    if (const RecordType* t = RecordRegistry::byValueType(mt))
        return toJson(value.constData(), *t);
    if (const RecordType* t = RecordRegistry::byOptionalType(mt)) {
        const void* record = t->optionalValue(value.constData());
        return record ? QJsonValue(toJson(record, *t)) : QJsonValue(QJsonValue::Null);
    }
    if (const RecordType* t = RecordRegistry::byListType(mt)) {
        QJsonArray array;
        for (qsizetype i = 0; i < t->listSize(value.constData()); ++i)
            array.append(toJson(t->listAt(value.constData(), i), *t));
        return array;
    }
    switch (mt.id()) {
    case QMetaType::QString:
        return value.toString().isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value.toString());
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.isValid() ? QJsonValue(dt.toString(Qt::ISODateWithMs)) : QJsonValue(QJsonValue::Null);
    }
    case QMetaType::QVariant:
        return valueToJson(value.value<QVariant>());
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& element : value.toList())
            array.append(valueToJson(element));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), valueToJson(it.value()));
        return object;
    }
    default:
        break;
    }
    return QJsonValue::fromVariant(value);
}

void RecordMapper::applyJson(void* record, const RecordType& type, const QJsonObject& json)
{
    for (auto it = json.begin(); it != json.end(); ++it)
        setJsonKey(record, type, it.key(), it.value());
}

bool RecordMapper::setJsonKey(void* record, const RecordType& type, const QString& jsonKey,
                              const QJsonValue& value)
{
    if (type.setJSONValue && type.setJSONValue(record, jsonKey, value))
        return true;
    const Plan& plan = planFor(type);
    const auto found = plan.byJsonKey.constFind(jsonKey);
    if (found == plan.byJsonKey.constEnd()) {
        reportOnce(QStringLiteral("key: %1 is undefined in class %2")
                       .arg(jsonKey, QString::fromLatin1(type.className)));
        return false;
    }
    for (int index : *found) {
        const PropertyPlan& p = plan.properties.at(index);
        const QMetaType target = p.property.metaType();
        std::optional<QVariant> converted;
        if (p.hasTransformer && p.transformer.fromJson && !value.isNull() && !value.isUndefined()) {
            QVariant v = p.transformer.fromJson(value);
            if (!v.isValid())
                converted = defaultValue(target);
            else if (v.metaType() == target || v.convert(target))
                converted = v;
        } else {
            converted = valueFromJson(value, target);
        }
        if (!converted) {
            reportOnce(QStringLiteral("key: %1 of class %2 has a value of the wrong type; ignored")
                           .arg(jsonKey, QString::fromLatin1(type.className)));
            continue;
        }
        p.property.writeOnGadget(record, *converted);
    }
    return true;
}

QJsonObject RecordMapper::toJson(const void* record, const RecordType& type)
{
    QJsonObject json;
    for (const PropertyPlan& p : planFor(type).properties) {
        const QVariant v = p.property.readOnGadget(record);
        if (p.hasTransformer && p.transformer.toJson)
            json.insert(p.jsonKey, p.transformer.toJson(v));
        else
            json.insert(p.jsonKey, valueToJson(v));
    }
    return json;
}

// --- archive trees -------------------------------------------------------------------------

namespace {

std::optional<QVariant> recordTree(const void* record, const RecordType& type, RecordMapper::Keys keys)
{
    QVariantMap map;
    map.insert(RecordMapper::ClassKey, QString::fromLatin1(type.className));
    map.insert(RecordMapper::VersionKey, type.modelVersion);
    for (const PropertyPlan& p : planFor(type).properties) {
        if (p.archiveKey.isEmpty())
            continue;
        const QVariant v = p.property.readOnGadget(record);
        if (isNil(v))
            continue;
        std::optional<QVariant> child = RecordMapper::archiveTree(v, keys);
        if (!child)
            return std::nullopt;
        map.insert(keys == RecordMapper::Keys::Archive ? p.archiveKey : p.name, *child);
    }
    return map;
}

bool fillRecord(void* record, const RecordType& type, const QVariantMap& map, RecordMapper::Keys keys)
{
    if (map.value(RecordMapper::ClassKey).toString() != QLatin1String(type.className))
        return false;
    for (const PropertyPlan& p : planFor(type).properties) {
        if (p.archiveKey.isEmpty())
            continue;
        const QString key = keys == RecordMapper::Keys::Archive ? p.archiveKey : p.name;
        const auto it = map.constFind(key);
        if (it == map.constEnd()) {
            if (!type.archiveDecodesOverDefaults)
                p.property.writeOnGadget(record, defaultValue(p.property.metaType()));
            continue;
        }
        const std::optional<QVariant> v = RecordMapper::fromArchiveTree(*it, p.property.metaType(), keys);
        if (!v) {
            RecordMapper::reportOnce(QStringLiteral("archived %1 of class %2 has an unexpected type; ignored")
                                         .arg(key, QString::fromLatin1(type.className)));
            continue;
        }
        p.property.writeOnGadget(record, *v);
    }
    return true;
}

} // namespace

std::optional<QVariant> RecordMapper::archiveTree(const QVariant& value, Keys keys)
{
    const QMetaType mt = value.metaType();
    if (!value.isValid())
        return QVariant();
    if (const RecordType* t = RecordRegistry::byValueType(mt))
        return recordTree(value.constData(), *t, keys);
    if (const RecordType* t = RecordRegistry::byOptionalType(mt)) {
        const void* record = t->optionalValue(value.constData());
        return record ? recordTree(record, *t, keys) : std::optional<QVariant>(QVariant());
    }
    if (const RecordType* t = RecordRegistry::byListType(mt)) {
        QVariantList list;
        for (qsizetype i = 0; i < t->listSize(value.constData()); ++i) {
            std::optional<QVariant> child = recordTree(t->listAt(value.constData(), i), *t, keys);
            if (!child)
                return std::nullopt;
            list.append(*child);
        }
        return list;
    }
    switch (mt.id()) {
    case QMetaType::QVariant:
        return archiveTree(value.value<QVariant>(), keys);
    case QMetaType::QVariantList: {
        QVariantList list;
        for (const QVariant& element : value.toList()) {
            std::optional<QVariant> child = archiveTree(element, keys);
            if (!child)
                return std::nullopt;
            list.append(*child);
        }
        return list;
    }
    case QMetaType::QVariantMap: {
        QVariantMap map;
        const QVariantMap source = value.toMap();
        for (auto it = source.begin(); it != source.end(); ++it) {
            std::optional<QVariant> child = archiveTree(it.value(), keys);
            if (!child)
                return std::nullopt;
            map.insert(it.key(), *child);
        }
        return map;
    }
    case QMetaType::QJsonValue: case QMetaType::QJsonObject: case QMetaType::QJsonArray:
        return archiveTree(value.toJsonValue().toVariant(), keys);
    default:
        break;
    }
    if (isPlainArchivable(mt))
        return value;
    return std::nullopt;
}

bool RecordMapper::isArchivable(const QVariant& value)
{
    return value.isValid() && archiveTree(value).has_value();
}

std::optional<QVariant> RecordMapper::fromArchiveTree(const QVariant& tree, QMetaType target, Keys keys)
{
    if (const RecordType* t = RecordRegistry::byValueType(target)) {
        if (tree.metaType().id() != QMetaType::QVariantMap)
            return std::nullopt;
        QVariant v(target);
        if (!fillRecord(v.data(), *t, tree.toMap(), keys))
            return std::nullopt;
        return v;
    }
    if (const RecordType* t = RecordRegistry::byOptionalType(target)) {
        QVariant v(target);
        if (!tree.isValid())
            return v;
        const std::optional<QVariant> record = fromArchiveTree(tree, t->valueType, keys);
        if (!record)
            return std::nullopt;
        t->optionalAssign(v.data(), record->constData());
        return v;
    }
    if (const RecordType* t = RecordRegistry::byListType(target)) {
        if (tree.metaType().id() != QMetaType::QVariantList)
            return std::nullopt;
        QVariant v(target);
        for (const QVariant& element : tree.toList()) {
            const std::optional<QVariant> record = fromArchiveTree(element, t->valueType, keys);
            if (record)
                t->listAppend(v.data(), record->constData());
        }
        return v;
    }
    switch (target.id()) {
    case QMetaType::QVariant: {
        // Any value: records come back as the class they were archived as.
        if (tree.metaType().id() == QMetaType::QVariantMap) {
            const QVariantMap map = tree.toMap();
            if (map.contains(ClassKey)) {
                const RecordType* t = RecordRegistry::byName(map.value(ClassKey).toString().toLatin1());
                if (!t)
                    return std::nullopt;
                return fromArchiveTree(tree, t->valueType, keys);
            }
            return fromArchiveTree(tree, QMetaType::fromType<QVariantMap>(), keys);
        }
        if (tree.metaType().id() == QMetaType::QVariantList)
            return fromArchiveTree(tree, QMetaType::fromType<QVariantList>(), keys);
        return tree;
    }
    case QMetaType::QVariantList: {
        if (tree.metaType().id() != QMetaType::QVariantList)
            return std::nullopt;
        QVariantList list;
        for (const QVariant& element : tree.toList()) {
            const std::optional<QVariant> v = fromArchiveTree(element, QMetaType::fromType<QVariant>(), keys);
            if (v)
                list.append(*v);
        }
        return list;
    }
    case QMetaType::QVariantMap: {
        if (tree.metaType().id() != QMetaType::QVariantMap)
            return std::nullopt;
        QVariantMap map;
        const QVariantMap source = tree.toMap();
        for (auto it = source.begin(); it != source.end(); ++it) {
            const std::optional<QVariant> v = fromArchiveTree(it.value(), QMetaType::fromType<QVariant>(), keys);
            if (v)
                map.insert(it.key(), *v);
        }
        return map;
    }
    case QMetaType::QJsonValue:
        return QVariant::fromValue(QJsonValue::fromVariant(tree));
    default:
        break;
    }
    if (tree.metaType() == target)
        return tree;
    const bool numeric = (tree.metaType().flags() & QMetaType::IsEnumeration) == 0
                         && tree.canConvert(target) && tree.metaType().id() < QMetaType::User
                         && target.id() < QMetaType::User
                         && tree.metaType().id() != QMetaType::QVariantMap
                         && tree.metaType().id() != QMetaType::QVariantList;
    if (numeric) {
        QVariant v = tree;
        if (v.convert(target))
            return v;
    }
    return std::nullopt;
}

size_t RecordMapper::hashValue(const QVariant& value, size_t seed)
{
    const std::optional<QVariant> tree = archiveTree(value, Keys::PropertyNames);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << (tree ? *tree : QVariant(value.typeName()));
    return qHash(bytes, seed);
}

} // namespace platform
