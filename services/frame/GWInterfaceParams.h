#pragma once

#include "platform/Error.h"
#include "platform/ValueTransformer.h"

#include <QJsonObject>
#include <QObject>
#include <QVariantMap>
#include <functional>

// Base of the platform request records. A record declares its fields as Q_PROPERTY(... MEMBER
// ...) of texts (a null text is "no value"), QVariant numbers (invalid: no value) or text lists,
// and may name their JSON keys in jsonKeyMap(). Every property of the record's class and its
// ancestors is sent, under its mapped key or its own name; one without a value as JSON null.
class GWInterfaceParams : public QObject {
    Q_OBJECT
public:
    static inline const QString ErrorDomain = QStringLiteral("InterfaceArgumentsErrorDomain");

    explicit GWInterfaceParams(QObject* parent = nullptr);

    // property name -> JSON key of this class (a derived class's map replaces its base's).
    virtual platform::KeyMap jsonKeyMap() const { return {}; }

    // True when the record may be sent; otherwise fills error (errorWithDescription) and false.
    virtual bool validate(platform::Error* error) const;
    bool validateWithBlock(const std::function<bool(const GWInterfaceParams&, platform::Error*)>& check,
                           platform::Error* error) const;

    // The fields to send, by JSON key.
    QJsonObject fieldSet() const;
    // The properties that have a value, by property name (the archived form of a record), and
    // the way back (a copy of a record is a new one given these values).
    QVariantMap propertyValues() const;
    void setPropertyValues(const QVariantMap& values);

    // Sets every text property that this record's own class declares and that has no value.
    void setNilStringPropertiesWithValue(const QString& value);
    bool isPropertyReturnString(const QString& propertyName) const;
    void setNilStringProperty(const QString& propertyName, const QString& value);

    static platform::Error errorWithDescription(const QString& description);
};
