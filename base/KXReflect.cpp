/*
 * Maps between dictionaries and QObject properties through Qt's meta-object system. Both
 * directions start from getFiled(), and the kind of field decides the path: a nested model
 * recurses, an array is handled element by element, and other values are set or printed directly.
 * Filling creates nested objects as children of the object being filled. Writing goes through
 * write(), whose literal flag affects just the outer level, since nested objects and elements
 * return to JSON text.
 */
#include "base/KXReflect.h"

#include "base/BaseLogging.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QMetaProperty>

QList<KXFiled> KXReflect::getFiled(const QObject* object)
{
    QList<KXFiled> fields;
    if (!object)
        return fields;
    const QMetaObject* meta = object->metaObject();
    // Property indexes count inherited ones first, so starting at the offset skips them, among
    // them QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        KXFiled field;
        field.setArgName(QString::fromLatin1(property.name()));
        field.setType(property.metaType());
        fields.append(field);
    }
    return fields;
}

// Gives null when the class has no invokable constructor that takes no arguments. Without a
// parent, the new object belongs to the caller.
QObject* KXReflect::newInstance(const QMetaObject* metaObject, QObject* parent)
{
    if (!metaObject)
        return nullptr;
    QObject* made = metaObject->newInstance();
    if (made && parent)
        made->setParent(parent);
    return made;
}

// The variant must carry the exact pointer type for setProperty() to accept it, and for
// elementText() to recognise a model later. A null object becomes a typed null pointer.
QVariant KXReflect::objectValue(QMetaType type, QObject* object)
{
    // The property's own pointer type holds the same address (QObject is the first base).
    return QVariant(type, &object);
}

// Walks the object's fields, not the dictionary's keys: keys without a field are ignored, and
// fields without a key keep their value.
QObject* KXReflect::reflex(const QVariant& dictionary, QObject* object)
{
    const int typeId = dictionary.typeId();
    if (!object
        || (typeId != QMetaType::QVariantMap && typeId != QMetaType::QVariantHash && typeId != QMetaType::QJsonObject))
        return nullptr;
    // toVariantMap() also converts inner JSON arrays to QVariantList, which the array test below
    // relies on.
    const QVariantMap values =
        typeId == QMetaType::QJsonObject ? dictionary.toJsonObject().toVariantMap() : dictionary.toMap();
    for (const KXFiled& field : getFiled(object)) {
        const auto it = values.constFind(field.argName());
        if (it == values.constEnd())
            continue;
        const QByteArray name = field.argName().toLatin1();
        if (field.isBase()) {
            // A fresh object is assigned before it is filled, so the property's setter sees it
            // with its default values. If the entry is not a dictionary, the nested object stays
            // that way.
            QObject* nested = newInstance(field.metaType().metaObject(), object);
            object->setProperty(name, objectValue(field.metaType(), nested));
            reflex(it.value(), nested);
        } else if (field.isArray() && it.value().typeId() == QMetaType::QVariantList) {
            reflexArray(it.value(), object, field);
        } else {
            object->setProperty(name, it.value());
        }
    }
    return object;
}

// The prototype supplies only its class; its values are not copied. An element that is no
// dictionary still yields an object, left at its defaults, so positions match the input as long as
// the class can be constructed.
QList<QObject*> KXReflect::reflexArray(const QVariantList& array, const QObject* prototype)
{
    QList<QObject*> made;
    if (!prototype)
        return made;
    for (const QVariant& element : array) {
        QObject* instance = newInstance(prototype->metaObject(), nullptr);
        if (!instance)
            continue;
        reflex(element, instance);
        made.append(instance);
    }
    return made;
}

void KXReflect::reflexArray(const QVariant& array, QObject* object, const KXFiled& filed)
{
    if (!object || array.typeId() != QMetaType::QVariantList)
        return;
    const QByteArray name = filed.argName().toLatin1();
    // The signature looked up for a field "items" is "items1()".
    const QByteArray namer = name + "1()";
    const QMetaObject* meta = object->metaObject();
    QString elementClass;
    const int index = meta->indexOfMethod(namer.constData());
    // A direct call has filled elementClass by the time invoke() returns. With no such method, or
    // a call that fails, the array is stored unconverted.
    if (index < 0 || !meta->method(index).invoke(object, Qt::DirectConnection, Q_RETURN_ARG(QString, elementClass))) {
        object->setProperty(name, array);
        return;
    }
    // Models are registered as pointers, so the name "KXItem" is looked up as "KXItem*".
    const QMetaType elementType = QMetaType::fromName((elementClass + QLatin1Char('*')).toLatin1());
    const QMetaObject* elementMeta = elementType.isValid() ? elementType.metaObject() : nullptr;
    if (!elementMeta) {
        qCWarning(lcBase) << "KXReflect: no registered class" << elementClass << "for the elements of"
                          << filed.argName();
        object->setProperty(name, array);
        return;
    }
    QVariantList elements;
    for (const QVariant& value : array.toList()) {
        // The filled object becomes the parent of its elements, so they are destroyed with it.
        QObject* element = newInstance(elementMeta, object);
        if (!element)
            continue;
        reflex(value, element);
        elements.append(objectValue(elementType, element));
    }
    object->setProperty(name, elements);
}

QString KXReflect::quoted(const QString& text, bool literal)
{
    // JSON string content: quotes, backslashes and control characters escaped.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The text is wrapped in a one-element array to borrow Qt's escaping, then the two characters
    // at each end are cut off: a"b becomes ["a\"b"], 8 bytes, of which the middle 4 are kept.
    const QString escaped = QString::fromUtf8(json.mid(2, json.size() - 4));
    return (literal ? QStringLiteral("@\"") : QStringLiteral("\"")) + escaped + QLatin1Char('"');
}

// Returns unquoted text, which the callers then quote. A QStringList of a and b becomes ["a","b"]
// here and ends up in the output as one string with its inner quotes escaped.
QString KXReflect::plainDescription(const QVariant& value)
{
    // Unset: an invalid value, a null pointer or a null text.
    if (!value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isNull()))
        return QStringLiteral("(null)");
    switch (value.typeId()) {
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap:
    case QMetaType::QStringList:
    case QMetaType::QJsonArray:
    case QMetaType::QJsonObject: {
        const QJsonValue json = QJsonValue::fromVariant(value);
        return QString::fromUtf8(json.isArray() ? QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact)
                                                : QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    }
    default: return value.toString();
    }
}

// Object pointers are tested first, as they have no JSON form of their own. Maps and lists keep
// JSON types inside, so a map holding 1 prints the bare number, while a plain element 1 prints as
// "1".
QString KXReflect::elementText(const QVariant& element)
{
    if (element.metaType().flags() & QMetaType::PointerToQObject)
        return unJson(qvariant_cast<QObject*>(element));
    const QJsonValue json = QJsonValue::fromVariant(element);
    if (json.isObject())
        return QString::fromUtf8(QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact));
    if (json.isArray())
        return QString::fromUtf8(QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact));
    return quoted(plainDescription(element), false);
}

// For the fields name "a" and count 2 this gives {"name":"a","count":"2"}, or
// @{@"name":@"a",@"count":@"2"} when literal.
QString KXReflect::write(const QObject* object, bool literal)
{
    if (!object)
        return QStringLiteral("null");
    QString text = literal ? QStringLiteral("@{") : QStringLiteral("{");
    const QList<KXFiled> fields = getFiled(object);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const KXFiled& field = fields.at(i);
        const QVariant value = object->property(field.argName().toLatin1());
        text += quoted(field.argName(), literal) + QLatin1Char(':');
        if (field.isBase()) {
            qCDebug(lcBase) << "\r\n";
            // A null nested model is written as null without quotes, unlike an unset plain value,
            // which becomes "(null)".
            text += unJson(qvariant_cast<QObject*>(value));
            qCDebug(lcBase) << "\r\n";
        } else if (field.isArray()) {
            qCDebug(lcBase) << "\r\n";
            QStringList elements;
            for (const QVariant& element : value.toList())
                elements.append(elementText(element));
            text += (literal ? QStringLiteral("@[") : QStringLiteral("[")) + elements.join(QLatin1Char(','))
                + QLatin1Char(']');
            qCDebug(lcBase) << "\r\n";
        } else {
            text += quoted(plainDescription(value), literal);
        }
        if (i + 1 < fields.size())
            text += QLatin1Char(',');
    }
    return text + QLatin1Char('}');
}

QString KXReflect::unJson(const QObject* object)
{
    return write(object, false);
}

QString KXReflect::unDict(const QObject* object)
{
    return write(object, true);
}
