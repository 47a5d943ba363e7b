/*
 * Turns records into JSON and archive trees and back, driven by a plan worked out per class from
 * its meta-object and registered maps. JSON comes in through applyJson(), which hands each key to
 * setJsonKeyOfPlan() and applyJsonKey(); exact matches are written straight into the member and
 * the rest is converted by fromJsonAs(), which calls applyJson() again for nested records.
 * Archiving is a recursive walk that announces maps, keys and leaves to a TreeVisitor, and
 * fromTreeAs() with fillRecord() reads such a tree back. An empty optional means "does not fit",
 * while an invalid QVariant is a legitimate empty value. The plans and the memory of reported
 * problems are shared by the process, each behind its own mutex.
 */
#include "platform/RecordMapper.h"

#include "platform/ArchiveTreeReader.h"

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
#include <QVarLengthArray>
#include <cmath>
#include <limits>
#include <vector>

Q_LOGGING_CATEGORY(lcRecords, "citymedia.platform.records")

namespace platform {

namespace {

// The record class a meta-type holds: as itself, as an optional or as a list.
struct RecordKinds {
    // Null where the type is not that form of a record; with all three null the type is handled as
    // a plain value.
    const RecordType* record = nullptr;
    const RecordType* optional = nullptr;
    const RecordType* list = nullptr;

    // The answer holds for the registry as it is now: a class registered later is not seen by a
    // stored copy, which is why planFor() builds its plans again when the generation changes.
    static RecordKinds of(QMetaType type)
    {
        return {RecordRegistry::byValueType(type), RecordRegistry::byOptionalType(type),
                RecordRegistry::byListType(type)};
    }
};

// What is known about a property before any record is touched, so that converting a value needs
// neither a name lookup nor a registry lookup.
struct PropertyPlan {
    QMetaProperty property;
    QMetaType metaType;
    // Writes a value of metaType straight into the record, without boxing it in a QVariant.
    const QMetaObject* enclosing = nullptr;
    // Counted within the enclosing class, as its static_metacall expects: the first property of a
    // class whose base has three is number 3 in the whole meta-object but 0 here.
    int relativeIndex = -1;
    bool holdsAnyValue = false; // a QVariant property: what it holds is looked at when used
    RecordKinds kinds;
    QString name;
    QString jsonKey;
    QString archiveKey; // empty: left out of archives
    ValueTransformer transformer;
    // Set when the class lists a transformer for the property. That transformer may still lack one
    // direction, so its users test fromJson or toJson as well.
    bool hasTransformer = false;
};

// A JSON key of the class and the properties it fills, in declaration order.
struct JsonKeyPlan {
    QString key;
    // Indices into Plan::properties; empty for a key the record's own reader takes.
    QList<int> properties;
};

// An entry of the class's archive map, in the order a QVariantMap keeps its keys: the
// properties archived under the key (the last one with a value is kept, as inserting them
// into a map one after the other would), else the class name or model version.
struct ArchiveEntryPlan {
    // ClassName and Version entries exist in every plan, even for a class without properties; None
    // marks an entry that exists just because properties use its key.
    enum Special { None, ClassName, Version };
    QString key;
    Special special = None;
    // Indices into Plan::properties, in declaration order, so the last one is the property
    // declared last.
    QList<int> properties;
};

// What the mapper works out once per class (again when the registry has grown since).
struct Plan {
    // The registry's generation read before the plan was built; a different current number makes
    // the plan stale.
    int generation = 0;
    QString className;
    QList<PropertyPlan> properties;
    QList<JsonKeyPlan> jsonKeys;
    // JSON key to its position in jsonKeys.
    QHash<QString, int> jsonKeyIndex;
    QList<ArchiveEntryPlan> archiveEntries[2]; // by Keys
};

int keysIndex(RecordMapper::Keys keys)
{
    return keys == RecordMapper::Keys::Archive ? 0 : 1;
}

// Groups the properties by the key they are stored under. Two properties archived as "id" give one
// entry with both indices under Keys::Archive, but two entries under Keys::PropertyNames, where
// each goes by its own name.
QList<ArchiveEntryPlan> archiveEntriesOf(const QList<PropertyPlan>& properties, RecordMapper::Keys keys)
{
    QMap<QString, ArchiveEntryPlan> entries; // ordered as a QVariantMap orders its keys
    entries[RecordMapper::ClassKey].special = ArchiveEntryPlan::ClassName;
    entries[RecordMapper::VersionKey].special = ArchiveEntryPlan::Version;
    for (int i = 0; i < properties.size(); ++i) {
        const PropertyPlan& p = properties.at(i);
        // Left out under both kinds of keys, so such a property does not count in hashValue()
        // either.
        if (p.archiveKey.isEmpty())
            continue;
        entries[keys == RecordMapper::Keys::Archive ? p.archiveKey : p.name].properties.append(i);
    }
    // Taking the map's values drops its keys, so each entry gets a copy of its own first.
    for (auto it = entries.begin(); it != entries.end(); ++it)
        it->key = it.key();
    return entries.values();
}

// Finds or builds the plan of a class. The reference stays good for the life of the process, so
// callers use it without the lock. The class's static functions run while the mutex is held, and
// the mutex is not recursive: they must not call back into the mapper.
const Plan& planFor(const RecordType& type)
{
    // Never destroyed, like the plans they hold.
    static QMutex mutex;
    static auto* plans = new QHash<const RecordType*, Plan*>;
    static auto* replaced = new QList<Plan*>;
    // Read before anything is looked up: if a class is registered while the plan is being built,
    // the plan carries the older number and the next call builds it again.
    const int generation = RecordRegistry::generation();
    QMutexLocker lock(&mutex);
    Plan*& slot = (*plans)[&type];
    if (slot && slot->generation == generation)
        return *slot;
    // A replaced plan stays allocated: a caller may still be using it.
    if (slot)
        replaced->append(slot);
    auto* plan = new Plan;
    plan->generation = generation;
    plan->className = QString::fromLatin1(type.className);
    // A class without one of these functions counts as having an empty map, which leaves names and
    // conversions at their defaults.
    const KeyMap jsonKeys = type.jsonKeys ? type.jsonKeys() : KeyMap();
    const KeyMap archiveKeys = type.archiveKeys ? type.archiveKeys() : KeyMap();
    const TransformerMap transformers = type.transformers ? type.transformers() : TransformerMap();
    const QMetaObject* mo = type.metaObject;
    // Counting from 0 takes in the inherited properties too, the base's ahead of the class's own.
    for (int i = 0; i < mo->propertyCount(); ++i) {
        PropertyPlan p;
        p.property = mo->property(i);
        p.metaType = p.property.metaType();
        p.enclosing = p.property.enclosingMetaObject();
        p.relativeIndex = p.property.relativePropertyIndex();
        p.holdsAnyValue = p.metaType.id() == QMetaType::QVariant;
        p.kinds = RecordKinds::of(p.metaType);
        p.name = QString::fromLatin1(p.property.name());
        p.jsonKey = jsonKeys.value(p.name, p.name);
        p.archiveKey = archiveKeys.value(p.name, p.name);
        if (transformers.contains(p.name)) {
            p.transformer = transformers.value(p.name);
            p.hasTransformer = true;
        }
        // The first property with a key creates the key's entry and later ones join it, so one
        // JSON value can fill several properties.
        auto key = plan->jsonKeyIndex.constFind(p.jsonKey);
        if (key == plan->jsonKeyIndex.constEnd()) {
            key = plan->jsonKeyIndex.insert(p.jsonKey, int(plan->jsonKeys.size()));
            plan->jsonKeys.append(JsonKeyPlan{p.jsonKey, {}});
        }
        plan->jsonKeys[*key].properties.append(int(plan->properties.size()));
        plan->properties.append(p);
    }
    // Keys the record's own reader takes: known, but filling no property.
    if (type.keysReadByHand) {
        for (const QString& key : type.keysReadByHand()) {
            // A key that already fills a property keeps doing so; listing it here as well changes
            // nothing.
            if (!plan->jsonKeyIndex.contains(key)) {
                plan->jsonKeyIndex.insert(key, int(plan->jsonKeys.size()));
                plan->jsonKeys.append(JsonKeyPlan{key, {}});
            }
        }
    }
    for (RecordMapper::Keys keys : {RecordMapper::Keys::Archive, RecordMapper::Keys::PropertyNames})
        plan->archiveEntries[keysIndex(keys)] = archiveEntriesOf(plan->properties, keys);
    // The slot is a reference into the hash, so nothing may be inserted into the hash between
    // taking it and this line.
    slot = plan;
    return *plan;
}

// Writes a JSON number as text. Whole numbers come out without a point or an exponent, so 1e6
// gives "1000000"; others get 17 digits, enough to read the same double back, so 0.1 gives
// "0.10000000000000001".
QString numberText(double d)
{
    // The limit is 2^53. Below it the cast to qint64 is exact; infinities and NaN fail the first
    // test and never reach the cast.
    if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
    return QString::number(d, 'g', 17);
}

// Case and surrounding blanks do not matter, and blank text means false. Other words, such as
// "on", give nothing, so the caller treats the value as one of the wrong type.
std::optional<bool> boolFromText(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"true" || t == u"yes" || t == u"1")
        return true;
    if (t == u"false" || t == u"no" || t == u"0" || t.isEmpty())
        return false;
    return std::nullopt;
}

// JSON values come as QJsonValue or, straight from an object, as QJsonValueConstRef (which
// reads a text without first copying it into a value of its own).
template <typename Json>
std::optional<double> numberFromJson(const Json& json)
{
    // Booleans count as 1 and 0, and text must be a number as a whole: " 12.5 " gives 12.5, while
    // "12px" and "" give nothing.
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

// Reads a whole number for the integer type I, cutting a fraction towards zero: 3.7 gives 3 and
// -3.7 gives -3.
template <typename I, typename Json>
std::optional<QVariant> integerFromJson(const Json& json)
{
    // Text is tried as a 64-bit integer first, since a double would lose digits:
    // "9007199254740993" stays exact here but would end in 2 as a double. Text such as "3.7" fails
    // this step and goes on as a double.
    if (json.isString()) {
        bool ok = false;
        const qlonglong v = json.toString().trimmed().toLongLong(&ok);
        // The upper limit is compared unsigned because the largest qulonglong would turn into -1
        // as a qlonglong. Negative values skip that comparison; for unsigned types the lower limit
        // of 0 has already refused them.
        if (ok && v >= qlonglong(std::numeric_limits<I>::min())
            && (v < 0 || qulonglong(v) <= qulonglong(std::numeric_limits<I>::max())))
            return QVariant::fromValue(I(v));
    }
    const std::optional<double> d = numberFromJson(json);
    // A value outside the range is refused, not clamped: 3e9 for an int gives nothing.
    if (!d || !std::isfinite(*d) || *d < double(std::numeric_limits<I>::min())
        || *d > double(std::numeric_limits<I>::max()))
        return std::nullopt;
    return QVariant::fromValue(I(std::trunc(*d)));
}

// A value that counts as "nil": not encoded into archives. optionalRecord: the record class
// when the value is an optional record.
bool isNil(const QVariant& value, const RecordType* optionalRecord)
{
    if (!value.isValid())
        return true;
    // For text and bytes null differs from empty: a QString set to "" is kept and archived.
    // Numbers, booleans and lists are not nil whatever they hold, so 0, false and an empty list
    // are archived too.
    switch (value.metaType().id()) {
    case QMetaType::QString: return value.toString().isNull();
    case QMetaType::QByteArray: return value.toByteArray().isNull();
    case QMetaType::QDateTime: return value.toDateTime().isNull();
    case QMetaType::QUrl: return value.toUrl().isEmpty();
    case QMetaType::QImage: return value.value<QImage>().isNull();
    default: break;
    }
    return optionalRecord && optionalRecord->optionalValue(value.constData()) == nullptr;
}

// For a value whose type is known only at run time, such as the content of a QVariant property;
// the other overload spares the registry lookup where the plan has the answer.
bool isNil(const QVariant& value)
{
    return isNil(value, value.isValid() ? RecordRegistry::byOptionalType(value.metaType()) : nullptr);
}

// Archives hold only the leaf types their reader takes back.
bool isPlainArchivable(QMetaType type)
{
    return ArchiveTreeReader::isReadableLeafType(type);
}

// The value a property takes when it is emptied: 0 for an int, a default-constructed record for a
// record type. A QVariant property gets an invalid variant, not a variant wrapped in another one.
QVariant defaultValue(QMetaType type)
{
    if (type.id() == QMetaType::QVariant)
        return QVariant();
    return QVariant(type);
}

// Converts a JSON value to a type that holds no record, leniently between texts, numbers and
// booleans. No result means the value does not fit, and applyJsonKey() then leaves the property as
// it was.
template <typename Json>
std::optional<QVariant> plainFromJson(const Json& json, QMetaType target)
{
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
    case QMetaType::Int: return integerFromJson<int>(json);
    case QMetaType::UInt: return integerFromJson<uint>(json);
    case QMetaType::LongLong: return integerFromJson<qlonglong>(json);
    case QMetaType::ULongLong: return integerFromJson<qulonglong>(json);
    case QMetaType::Double:
    case QMetaType::Float: {
        const std::optional<double> d = numberFromJson(json);
        if (!d)
            return std::nullopt;
        // The variant starts as a double; the conversion turns it into a float for a float
        // property and changes nothing for a double.
        QVariant v(*d);
        v.convert(target);
        return v;
    }
    case QMetaType::QDateTime: {
        // A number is taken as whole seconds since 1970, its fraction dropped. Other input is read
        // as ISO text; a value that is not a string reads as empty text and so fails the validity
        // test.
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
        // Elements that are neither text nor number are dropped, so the list can be shorter than
        // the array: ["a", 2, null] gives "a" and "2".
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
    case QMetaType::QJsonValue: return QVariant::fromValue(QJsonValue(json));
    case QMetaType::QJsonObject:
        if (!json.isObject())
            return std::nullopt;
        return QVariant::fromValue(json.toObject());
    case QMetaType::QJsonArray:
        if (!json.isArray())
            return std::nullopt;
        return QVariant::fromValue(json.toArray());
    default: break;
    }
    // For the remaining types QVariant's own conversion decides, and a refusal counts as a wrong
    // type.
    QVariant v = json.toVariant();
    if (v.metaType() == target || v.convert(target))
        return v;
    return std::nullopt;
}

// Converts any JSON value to the target type, with the record kinds already looked up by the
// caller. Nested records go back through applyJson(), so their keys, hooks and transformers work
// at every depth.
template <typename Json>
std::optional<QVariant> fromJsonAs(const Json& json, QMetaType target, const RecordKinds& kinds)
{
    const QJsonValue::Type kind = json.type();
    // An explicit null empties the property, whereas a key missing from the JSON never gets here
    // and leaves the property alone. An int with a member initialiser of 5 becomes 0 on null, not
    // 5.
    if (kind == QJsonValue::Null || kind == QJsonValue::Undefined)
        return defaultValue(target);
    if (const RecordType* t = kinds.record) {
        if (!json.isObject())
            return std::nullopt;
        // Starts from a fresh record, so the object replaces the property's old record instead of
        // merging with it: members missing from the object take their class defaults.
        QVariant v(target);
        RecordMapper::applyJson(v.data(), *t, json.toObject());
        return v;
    }
    if (const RecordType* t = kinds.optional) {
        if (!json.isObject())
            return std::nullopt;
        // The record is filled on its own and then assigned, which makes even an empty object {}
        // an optional that holds a record.
        QVariant record(t->valueType);
        RecordMapper::applyJson(record.data(), *t, json.toObject());
        QVariant v(target);
        t->optionalAssign(v.data(), record.constData());
        return v;
    }
    if (const RecordType* t = kinds.list) {
        if (!json.isArray())
            return std::nullopt;
        QVariant v(target);
        const QJsonArray array = json.toArray();
        qsizetype taken = 0;
        for (const QJsonValue& element : array) {
            // Anything but an object is skipped and does not count towards the limit.
            if (!element.isObject())
                continue;
            // Compared before counting up: a list of exactly MaxListRecords objects passes without
            // a report, and the next object triggers the report and ends the reading.
            if (taken++ == RecordMapper::MaxListRecords) {
                RecordMapper::reportListCut(*t);
                break;
            }
            QVariant record(t->valueType);
            RecordMapper::applyJson(record.data(), *t, element.toObject());
            // The record may be moved from here, so it must not be used afterwards; each round
            // makes a new one.
            t->listAppendMove(v.data(), record.data());
        }
        return v;
    }
    return plainFromJson(json, target);
}

// Calls the meta-object's generated property writer without QMetaProperty's checks and
// conversions. The value must point to an object of exactly the property's type; for a QVariant
// property that is the QVariant itself, not its content.
void writeDirect(void* record, const PropertyPlan& p, void* value)
{
    int status = -1;
    int flags = 0;
    // The layout QMetaProperty uses for a write: the value, the place for a variant (not needed
    // here), the status and the flags. The cast to QObject is only the form the function takes;
    // the generated code of a gadget casts the pointer back.
    void* argv[] = {value, nullptr, &status, &flags};
    p.enclosing->d.static_metacall(static_cast<QObject*>(record), QMetaObject::WriteProperty, p.relativeIndex, argv);
}

// The common exact-type cases written without a QVariant; false leaves the value to the
// general conversion.
template <typename Json>
bool writePlainDirect(void* record, const PropertyPlan& p, const Json& json)
{
    // An exact match is written and returns true. A text for a number, or any other mismatch,
    // returns false untouched, so plainFromJson() remains the one place that knows the lenient
    // rules.
    switch (p.metaType.id()) {
    case QMetaType::QString:
        if (json.isString()) {
            QString text = json.toString();
            writeDirect(record, p, &text);
            return true;
        }
        return false;
    case QMetaType::Bool:
        if (json.isBool()) {
            bool b = json.toBool();
            writeDirect(record, p, &b);
            return true;
        }
        return false;
    case QMetaType::Double:
        if (json.isDouble()) {
            double d = json.toDouble();
            writeDirect(record, p, &d);
            return true;
        }
        return false;
    case QMetaType::Int:
        if (json.isDouble()) {
            const double d = json.toDouble();
            // The range is tested before the cast, as casting a double that does not fit is
            // undefined. 3.9 is written as 3; 3e9 goes to the general path, which refuses it.
            if (d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max())) {
                int i = int(std::trunc(d));
                writeDirect(record, p, &i);
                return true;
            }
        }
        return false;
    case QMetaType::QVariant: // takes the value itself; null empties it (general path)
        if (!json.isNull() && !json.isUndefined()) {
            QVariant v = json.toVariant();
            writeDirect(record, p, &v);
            return true;
        }
        return false;
    default: return false;
    }
}

// Gives one JSON value to each property that uses the key. A property that cannot take it is
// reported and keeps its value, and the others are still filled.
template <typename Json>
void applyJsonKey(void* record, const Plan& plan, const JsonKeyPlan& key, const Json& value)
{
    for (int index : key.properties) {
        const PropertyPlan& p = plan.properties.at(index);
        // The shortcut is closed to transformed properties, whose raw JSON value is not yet the
        // value to store.
        if (!p.hasTransformer && !p.kinds.record && !p.kinds.optional && !p.kinds.list
            && writePlainDirect(record, p, value))
            continue;
        std::optional<QVariant> converted;
        // Transformers do not see null: it empties the property like any other. A transformer
        // without fromJson leaves the value to the ordinary conversion.
        if (p.hasTransformer && p.transformer.fromJson && !value.isNull() && !value.isUndefined()) {
            QVariant v = p.transformer.fromJson(QJsonValue(value));
            // An invalid result from the transformer empties the property. A result that cannot be
            // converted to the property's type leaves nothing in converted, which is reported
            // below as a wrong type.
            if (!v.isValid())
                converted = defaultValue(p.metaType);
            else if (v.metaType() == p.metaType || v.convert(p.metaType))
                converted = v;
        } else {
            converted = fromJsonAs(value, p.metaType, p.kinds);
        }
        if (!converted) {
            RecordMapper::reportOnce(plan.className,
                                     QStringLiteral("key: %1 of class %2 has a value of the wrong type; ignored")
                                         .arg(key.key, plan.className));
            continue;
        }
        // Here the variant is itself the value to store; passing its data() would hand over a
        // pointer to its content and be read as the wrong type.
        if (p.holdsAnyValue)
            writeDirect(record, p, &*converted);
        else if (converted->metaType() == p.metaType)
            writeDirect(record, p, converted->data());
        else
            p.property.writeOnGadget(record, *converted);
    }
}

void reportUndefinedKey(const QString& jsonKey, const Plan& plan)
{
    RecordMapper::reportOnce(plan.className,
                             QStringLiteral("key: %1 is undefined in class %2").arg(jsonKey, plan.className));
}

// Returns whether the key is known, not whether the value was accepted: a known key with a value
// of the wrong type is reported and still gives true.
template <typename Json>
bool setJsonKeyOfPlan(void* record, const RecordType& type, const Plan& plan, const QString& jsonKey, const Json& value)
{
    // The hook goes first, so a record can take over a mapped key, or accept one the plan lacks
    // without a report.
    if (type.setJSONValue && type.setJSONValue(record, jsonKey, QJsonValue(value)))
        return true;
    const auto found = plan.jsonKeyIndex.constFind(jsonKey);
    if (found == plan.jsonKeyIndex.constEnd()) {
        reportUndefinedKey(jsonKey, plan);
        return false;
    }
    // For a key read by hand the property list is empty, so this writes nothing and the key merely
    // counts as known.
    applyJsonKey(record, plan, plan.jsonKeys.at(*found), value);
    return true;
}

} // namespace

namespace {

// What has been reported, per subject: each subject remembers a bounded number of its reports
// (by hash, so a long key costs no more than a short one).
struct ReportMemory {
    // Guards both members below; rememberedReports() takes it too.
    QMutex mutex;
    QHash<QString, QSet<size_t>> bySubject;
    // Total over all subjects, counted up as hashes are added so that nobody has to sum the sets.
    qsizetype remembered = 0;
};

ReportMemory& reportMemory()
{
    static auto* memory = new ReportMemory; // never destroyed: reports may come during exit
    return *memory;
}

// The longest text of a report on the console; outside input can make a message of any length.
constexpr qsizetype kMaxReportLength = 300;

} // namespace

// Logs a message the first time it comes up for its subject. With a limit of 3, three different
// messages are printed, the fourth is replaced by the closing notice, and the subject is silent
// from then on.
void RecordMapper::reportOnce(const QString& subject, const QString& message)
{
    ReportMemory& memory = reportMemory();
    // Held while logging as well, so a message handler must not report back through here.
    QMutexLocker lock(&memory.mutex);
    QSet<size_t>& reported = memory.bySubject[subject];
    // The set grows to one more than the limit: the extra hash marks that the closing notice has
    // been given.
    if (reported.size() > MaxReportsPerSubject)
        return;
    // Two messages with the same hash count as one, so the second would not be printed. The global
    // seed is the same for the whole run, which makes a repeated message match.
    const size_t hash = qHash(message, QHashSeed::globalSeed());
    if (reported.contains(hash))
        return;
    reported.insert(hash);
    ++memory.remembered;
    if (reported.size() > MaxReportsPerSubject) {
        qCWarning(lcRecords).noquote()
            << QStringLiteral("%1: more than %2 different problems; no further ones are reported")
                   .arg(subject)
                   .arg(MaxReportsPerSubject);
        return;
    }
    // Just the printed text is cut; the hash covers all of it, so messages that differ after the
    // cut can look alike on the console.
    if (message.size() > kMaxReportLength)
        qCWarning(lcRecords).noquote() << message.first(kMaxReportLength) + u'…';
    else
        qCWarning(lcRecords).noquote() << message;
}

// The text depends on the class alone, so each class reports a cut once, however many lists are
// cut.
void RecordMapper::reportListCut(const RecordType& type)
{
    const QString name = QString::fromLatin1(type.className);
    reportOnce(name, QStringLiteral("a list of %1 records was cut at %2").arg(name).arg(MaxListRecords));
}

// Includes the message that was replaced by a closing notice; repeats are not counted.
qsizetype RecordMapper::rememberedReports()
{
    ReportMemory& memory = reportMemory();
    QMutexLocker lock(&memory.mutex);
    return memory.remembered;
}

// --- JSON ----------------------------------------------------------------------------------

std::optional<QVariant> RecordMapper::valueFromJson(const QJsonValue& json, QMetaType target)
{
    // The target need not belong to any plan, so its record kinds are looked up on the spot. JSON
    // null gives the type's empty value, not an empty result.
    return fromJsonAs(json, target, RecordKinds::of(target));
}

// Null text, an invalid date and an empty optional all become JSON null, while "" stays an empty
// string.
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
    // Unwraps a variant held in another one, so that what lies inside gets its own treatment.
    case QMetaType::QVariant: return valueToJson(value.value<QVariant>());
    case QMetaType::QVariantList: {
        QJsonArray array;
        // Lists and maps are converted element by element because fromVariant() does not know the
        // registered records they may hold.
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
    default: break;
    }
    return QJsonValue::fromVariant(value);
}

// Updates the record in place: properties whose keys are missing from the object keep their
// values. Keys are applied in the object's own order, not in declaration order, so a hook must not
// count on another key having come before.
void RecordMapper::applyJson(void* record, const RecordType& type, const QJsonObject& json)
{
    const Plan& plan = planFor(type);
    for (auto it = json.begin(); it != json.end(); ++it)
        setJsonKeyOfPlan(record, type, plan, it.key(), it.value());
}

bool RecordMapper::setJsonKey(void* record, const RecordType& type, const QString& jsonKey, const QJsonValue& value)
{
    return setJsonKeyOfPlan(record, type, planFor(type), jsonKey, value);
}

// Writes each property, nil ones as null and those left out of archives too. Where properties
// share a JSON key the last declared one wins, even when it is null; archives instead keep the
// last one with a value.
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

using TreeVisitor = RecordMapper::TreeVisitor;

// Declared ahead because records, lists and variants contain one another and the walkers call each
// other in turn.
bool walkValue(const QVariant& value, TreeVisitor& visitor, RecordMapper::Keys keys);
bool walkPlain(const QVariant& value, TreeVisitor& visitor, RecordMapper::Keys keys);

// Reads the values, settles which entries remain and then announces them, since beginMap() needs
// the number of entries before the first key. A false result can come halfway, with maps still
// open, so whatever the visitor gathered must be dropped.
bool walkRecord(const void* record, const RecordType& type, TreeVisitor& visitor, RecordMapper::Keys keys)
{
    const Plan& plan = planFor(type);
    const QList<ArchiveEntryPlan>& entries = plan.archiveEntries[keysIndex(keys)];
    // The archived properties' values, read once; nil ones stay invalid.
    QVarLengthArray<QVariant, 32> values(plan.properties.size());
    for (const ArchiveEntryPlan& entry : entries) {
        for (int index : entry.properties) {
            const PropertyPlan& p = plan.properties.at(index);
            QVariant v = p.property.readOnGadget(record);
            // What a QVariant property holds is known only now, so its type is looked up; for
            // other properties the plan already has the optional's class.
            if (!(p.holdsAnyValue ? isNil(v) : isNil(v, p.kinds.optional)))
                values[index] = std::move(v);
        }
    }
    // Per entry: the property kept, -1 for the class name or version, -2 for no entry.
    QVarLengthArray<int, 32> kept(entries.size());
    qsizetype size = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ArchiveEntryPlan& entry = entries.at(i);
        // A class name or version entry starts at -1 and is therefore always written; an ordinary
        // entry starts as absent.
        int index = entry.special == ArchiveEntryPlan::None ? -2 : -1;
        // Searched from the back so that the last declared property with a value is kept: if
        // properties 2 and 5 share the key and 5 is nil, 2 is stored.
        for (auto it = entry.properties.crbegin(); it != entry.properties.crend(); ++it) {
            if (values[*it].isValid()) {
                index = *it;
                break;
            }
        }
        kept[i] = index;
        if (index != -2)
            ++size;
    }
    visitor.beginMap(size);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ArchiveEntryPlan& entry = entries.at(i);
        const int index = kept[i];
        if (index == -2)
            continue;
        visitor.key(entry.key);
        if (index == -1) {
            visitor.value(entry.special == ArchiveEntryPlan::ClassName ? QVariant(plan.className)
                                                                       : QVariant(type.modelVersion));
            continue;
        }
        const PropertyPlan& p = plan.properties.at(index);
        const QVariant& v = values[index];
        bool walked = false;
        // Records, optionals and plain values go straight to their walker by the plan. Lists and
        // variant contents need walkValue(), which looks at the value's own type. An optional
        // reaching this point holds a record, because empty ones were dropped as nil.
        if (p.holdsAnyValue || p.kinds.list)
            walked = walkValue(v, visitor, keys);
        else if (p.kinds.record)
            walked = walkRecord(v.constData(), *p.kinds.record, visitor, keys);
        else if (p.kinds.optional)
            walked = walkRecord(p.kinds.optional->optionalValue(v.constData()), *p.kinds.optional, visitor, keys);
        else
            walked = walkPlain(v, visitor, keys);
        if (!walked)
            return false;
    }
    visitor.endMap();
    return true;
}

// A valid value that holds no record (as itself, an optional or a list).
bool walkPlain(const QVariant& value, TreeVisitor& visitor, RecordMapper::Keys keys)
{
    const QMetaType mt = value.metaType();
    switch (mt.id()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::Double:
    case QMetaType::LongLong: visitor.value(value); return true;
    case QMetaType::QVariant: return walkValue(value.value<QVariant>(), visitor, keys);
    // Elements go back to walkValue() because a plain list or map may still hold records.
    case QMetaType::QVariantList: {
        const QVariantList list = value.toList();
        visitor.beginList(list.size());
        for (const QVariant& element : list) {
            if (!walkValue(element, visitor, keys))
                return false;
        }
        visitor.endList();
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        visitor.beginMap(map.size());
        for (auto it = map.begin(); it != map.end(); ++it) {
            visitor.key(it.key());
            if (!walkValue(it.value(), visitor, keys))
                return false;
        }
        visitor.endMap();
        return true;
    }
    // JSON content is walked as ordinary maps, lists and leaves.
    case QMetaType::QJsonValue:
    case QMetaType::QJsonObject:
    case QMetaType::QJsonArray: return walkValue(value.toJsonValue().toVariant(), visitor, keys);
    default: break;
    }
    // One leaf the reader could not take back fails the whole walk, so an archive is never written
    // with a hole in it.
    if (!isPlainArchivable(mt))
        return false;
    visitor.value(value);
    return true;
}

// The way in for a value of unknown type. Inside lists and maps an empty value is announced as an
// invalid leaf instead of being skipped, so the sizes given to beginList() and beginMap() stay
// right and list positions do not shift.
bool walkValue(const QVariant& value, TreeVisitor& visitor, RecordMapper::Keys keys)
{
    const QMetaType mt = value.metaType();
    if (!value.isValid()) {
        visitor.value(QVariant());
        return true;
    }
    if (const RecordType* t = RecordRegistry::byValueType(mt))
        return walkRecord(value.constData(), *t, visitor, keys);
    if (const RecordType* t = RecordRegistry::byOptionalType(mt)) {
        const void* record = t->optionalValue(value.constData());
        if (record)
            return walkRecord(record, *t, visitor, keys);
        visitor.value(QVariant());
        return true;
    }
    if (const RecordType* t = RecordRegistry::byListType(mt)) {
        const qsizetype size = t->listSize(value.constData());
        visitor.beginList(size);
        for (qsizetype i = 0; i < size; ++i) {
            if (!walkRecord(t->listAt(value.constData(), i), *t, visitor, keys))
                return false;
        }
        visitor.endList();
        return true;
    }
    return walkPlain(value, visitor, keys);
}

// Builds the archive tree as maps, lists and plain values.
class TreeBuilder final : public TreeVisitor {
public:
    void beginMap(qsizetype) override { m_open.push_back(Open{true, {}, {}, {}}); }
    void key(const QString& key) override { m_open.back().key = key; }
    void endMap() override { close(); }
    void beginList(qsizetype size) override
    {
        m_open.push_back(Open{false, {}, {}, {}});
        m_open.back().list.reserve(size);
    }
    void endList() override { close(); }
    void value(const QVariant& leaf) override { add(leaf); }

    // Set once the outermost value is complete; while a container is open it is still invalid.
    QVariant tree;

private:
    struct Open {
        bool isMap;
        QVariantMap map;
        QVariantList list;
        // Waits for the value that follows key(). Each level has its own, so the keys of a nested
        // map do not overwrite the one its parent needs when that map closes.
        QString key;
    };

    // The finished container leaves the stack before it is added, so that add() finds its parent
    // on top, or an empty stack when it was the whole tree.
    void close()
    {
        Open done = std::move(m_open.back());
        m_open.pop_back();
        add(done.isMap ? QVariant(done.map) : QVariant(done.list));
    }
    void add(const QVariant& v)
    {
        if (m_open.empty()) {
            tree = v;
            return;
        }
        Open& top = m_open.back();
        if (top.isMap)
            top.map.insert(top.map.cend(), top.key, v); // keys arrive in order
        else
            top.list.append(v);
    }

    // The containers begun and not yet ended, innermost last; begin and end calls must pair up.
    std::vector<Open> m_open;
};

// Lets isArchivable() run the same walk as real archiving without building anything, so the two
// cannot disagree.
class NoTree final : public TreeVisitor {
public:
    void beginMap(qsizetype) override {}
    void key(const QString&) override {}
    void beginList(qsizetype) override {}
    void value(const QVariant&) override {}
};

std::optional<QVariant> recordFromTree(const QVariant& tree, const RecordType& type, RecordMapper::Keys keys);

// The reverse of the walk: reads a tree as the target type. No result means the tree does not fit;
// an invalid variant inside the result is an archived empty value.
std::optional<QVariant> fromTreeAs(const QVariant& tree, QMetaType target, const RecordKinds& kinds,
                                   RecordMapper::Keys keys)
{
    if (kinds.record)
        return recordFromTree(tree, *kinds.record, keys);
    if (const RecordType* t = kinds.optional) {
        QVariant v(target);
        // An empty optional was archived as an invalid leaf, and comes back as an empty optional.
        if (!tree.isValid())
            return v;
        const std::optional<QVariant> record = recordFromTree(tree, *t, keys);
        if (!record)
            return std::nullopt;
        t->optionalAssign(v.data(), record->constData());
        return v;
    }
    if (const RecordType* t = kinds.list) {
        if (tree.metaType().id() != QMetaType::QVariantList)
            return std::nullopt;
        QVariant v(target);
        const QVariantList elements = tree.toList();
        for (const QVariant& element : elements) {
            // An element that is not a map of the expected class is dropped without a report, and
            // the rest of the list is kept.
            const std::optional<QVariant> record = recordFromTree(element, *t, keys);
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
            // The class key tells an archived record from a plain map. A name the registry does
            // not know gives no result, rather than a map that poses as a value.
            if (map.contains(RecordMapper::ClassKey)) {
                const RecordType* t = RecordRegistry::byName(map.value(RecordMapper::ClassKey).toString().toLatin1());
                if (!t)
                    return std::nullopt;
                return recordFromTree(tree, *t, keys);
            }
            return RecordMapper::fromArchiveTree(tree, QMetaType::fromType<QVariantMap>(), keys);
        }
        if (tree.metaType().id() == QMetaType::QVariantList)
            return RecordMapper::fromArchiveTree(tree, QMetaType::fromType<QVariantList>(), keys);
        return tree;
    }
    case QMetaType::QVariantList: {
        if (tree.metaType().id() != QMetaType::QVariantList)
            return std::nullopt;
        QVariantList list;
        // Each element is read as "any value", so records in the list regain their classes.
        // Unreadable ones are left out: an unknown class followed by 5 gives a list of just 5.
        for (const QVariant& element : tree.toList()) {
            const std::optional<QVariant> v =
                RecordMapper::fromArchiveTree(element, QMetaType::fromType<QVariant>(), keys);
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
            const std::optional<QVariant> v =
                RecordMapper::fromArchiveTree(it.value(), QMetaType::fromType<QVariant>(), keys);
            if (v)
                map.insert(it.key(), *v);
        }
        return map;
    }
    case QMetaType::QJsonValue: return QVariant::fromValue(QJsonValue::fromVariant(tree));
    default: break;
    }
    if (tree.metaType() == target)
        return tree;
    // Wider than its name: built-in types, text included, may convert into one another, so a 3
    // archived as an int can be read into a double property. Maps, lists, enumerations and
    // registered types must match exactly.
    const bool numeric = (tree.metaType().flags() & QMetaType::IsEnumeration) == 0 && tree.canConvert(target)
        && tree.metaType().id() < QMetaType::User && target.id() < QMetaType::User
        && tree.metaType().id() != QMetaType::QVariantMap && tree.metaType().id() != QMetaType::QVariantList;
    if (numeric) {
        QVariant v = tree;
        if (v.convert(target))
            return v;
    }
    return std::nullopt;
}

// Fills a record from an archived map and returns false, with the record untouched, when the map
// belongs to another class. The name must be the same: an archive of a derived record is not
// accepted for its base. The stored model version is not consulted here.
bool fillRecord(void* record, const RecordType& type, const QVariantMap& map, RecordMapper::Keys keys)
{
    const Plan& plan = planFor(type);
    if (map.value(RecordMapper::ClassKey).toString() != plan.className)
        return false;
    for (const PropertyPlan& p : plan.properties) {
        // The counterpart of archiveEntriesOf(): a property left out of archives keeps the value
        // it has, even if the map happens to contain its name.
        if (p.archiveKey.isEmpty())
            continue;
        const QString& key = keys == RecordMapper::Keys::Archive ? p.archiveKey : p.name;
        // Properties sharing an archive key all read the same entry, although just one of them
        // supplied it.
        const auto it = map.constFind(key);
        // Nil values are not archived, so a missing key may mean the property was nil. Over
        // defaults, a null text whose member starts as "x" therefore comes back as "x"; with
        // archiveDecodesOverDefaults false it comes back null.
        if (it == map.constEnd()) {
            if (!type.archiveDecodesOverDefaults)
                p.property.writeOnGadget(record, defaultValue(p.metaType));
            continue;
        }
        const std::optional<QVariant> v = fromTreeAs(*it, p.metaType, p.kinds, keys);
        if (!v) {
            RecordMapper::reportOnce(
                plan.className,
                QStringLiteral("archived %1 of class %2 has an unexpected type; ignored").arg(key, plan.className));
            continue;
        }
        p.property.writeOnGadget(record, *v);
    }
    return true;
}

// Reads into a newly made record, so a failed attempt leaves no half-filled one behind.
std::optional<QVariant> recordFromTree(const QVariant& tree, const RecordType& type, RecordMapper::Keys keys)
{
    if (tree.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    QVariant v(type.valueType);
    if (!fillRecord(v.data(), type, tree.toMap(), keys))
        return std::nullopt;
    return v;
}

} // namespace

// On false the visitor may already have received part of the tree, which its owner has to discard.
bool RecordMapper::walkArchiveTree(const QVariant& value, TreeVisitor& visitor, Keys keys)
{
    return walkValue(value, visitor, keys);
}

std::optional<QVariant> RecordMapper::archiveTree(const QVariant& value, Keys keys)
{
    TreeBuilder builder;
    // The partly built tree is dropped on failure, so a result is always a complete tree.
    if (!walkValue(value, builder, keys))
        return std::nullopt;
    return builder.tree;
}

bool RecordMapper::isArchivable(const QVariant& value)
{
    NoTree none;
    // Validity is tested separately because the walk accepts an invalid value as an empty leaf.
    return value.isValid() && walkValue(value, none, Keys::Archive);
}

std::optional<QVariant> RecordMapper::fromArchiveTree(const QVariant& tree, QMetaType target, Keys keys)
{
    return fromTreeAs(tree, target, RecordKinds::of(target), keys);
}

// Hashes a value by its content: the tree lists its keys in sorted order, so the same content
// gives the same bytes. Properties left out of archives do not take part, and records differing
// only there hash alike.
size_t RecordMapper::hashValue(const QVariant& value, size_t seed)
{
    // With property names as keys, each property with a value counts on its own, even where
    // several share an archive key.
    const std::optional<QVariant> tree = archiveTree(value, Keys::PropertyNames);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Pins the byte format, which otherwise follows the newest one the Qt in use knows.
    out.setVersion(QDataStream::Qt_6_4);
    // A value that cannot be archived is hashed by its type name: values of that type then
    // collide, but equal ones still get equal hashes.
    out << (tree ? *tree : QVariant(value.typeName()));
    return qHash(bytes, seed);
}

} // namespace platform
