#pragma once

#include <QMetaType>
#include <QString>

// One field of a model class for KXReflect: a property the class itself declares.
class KXFiled {
public:
    // The field's name, the key of the dictionary entry and of the property; one leading "_"
    // is dropped, so "_title" is kept as "title".
    QString argName() const { return m_argName; }
    void setArgName(const QString& name);

    // The class name of the field's type: "QString", "QList<QVariant>", or for an object
    // field the model class ("KXItem" for a KXItem*).
    QString type() const { return m_type; }
    QMetaType metaType() const { return m_metaType; }
    // Takes the property's type and sets type and isBase.
    void setType(QMetaType metaType);

    // A nested model of the program's own, filled recursively: a QObject class that can be
    // made by its Q_INVOKABLE default constructor.
    bool isBase() const { return m_isBase; }
    // An array field: exactly a QVariantList (other lists are set as they come).
    bool isArray() const { return m_metaType.id() == QMetaType::QVariantList; }

    QString description() const { return m_argName; }

private:
    QString m_argName;
    QString m_type;
    QMetaType m_metaType;
    bool m_isBase = false;
};
