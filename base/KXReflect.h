#pragma once

#include "base/KXFiled.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

// Fills model objects from JSON dictionaries by the names of their fields, and writes an object
// back as JSON text or as dictionary-literal text. A model is a QObject whose fields are the
// properties its own class declares (not those of its base classes), made by a Q_INVOKABLE
// default constructor. A field of type QVariantList is an array field; the model names the
// class of its elements by an invokable "<field>1" returning the class name, which must be
// registered as a meta-type pointer (qRegisterMetaType<Element*>()). Objects made while
// filling belong to the object they were made for.
class KXReflect {
public:
    // The fields the object's own class declares, in declaration order.
    static QList<KXFiled> getFiled(const QObject* object);

    // Fills object from a dictionary (a QVariantMap, QVariantHash or QJsonObject) and returns
    // it; nullptr, leaving the object untouched, when the value is not a dictionary.
    static QObject* reflex(const QVariant& dictionary, QObject* object);
    // One new object of the prototype's class for each dictionary, each filled, in order
    // (owned by the caller).
    static QList<QObject*> reflexArray(const QVariantList& array, const QObject* prototype);
    // Sets the array field of object from an array value: elements made and filled when the
    // object names their class, otherwise the array as it is; nothing for a value that is no
    // array.
    static void reflexArray(const QVariant& array, QObject* object, const KXFiled& filed);

    // The object as JSON text: names and plain values are quoted (numbers too), nested models
    // and array elements are written the same way.
    static QString unJson(const QObject* object);
    // The object as dictionary-literal text: "@{", "@"-prefixed quoted names and values, "@[";
    // nested models and array elements inside are written as JSON text.
    static QString unDict(const QObject* object);

private:
    static QString write(const QObject* object, bool literal);
    static QString quoted(const QString& text, bool literal);
    static QString plainDescription(const QVariant& value);
    static QString elementText(const QVariant& element);
    static QObject* newInstance(const QMetaObject* metaObject, QObject* parent);
    static QVariant objectValue(QMetaType type, QObject* object);
};
