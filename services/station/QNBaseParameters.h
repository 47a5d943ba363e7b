#pragma once

#include <QMetaObject>
#include <QString>
#include <QVariantMap>

// Base of the station's parameter records: the user fields that a request may carry. A new
// record leaves them unset; callers fill what a request needs.
class QNBaseParameters {
    Q_GADGET
    Q_PROPERTY(QString user_id MEMBER user_id)
    Q_PROPERTY(QString user_name MEMBER user_name)
    Q_PROPERTY(QString user_url MEMBER user_url)
    Q_PROPERTY(QString user_tel MEMBER user_tel)
public:
    QNBaseParameters() = default;
    QNBaseParameters(const QNBaseParameters&) = default;
    QNBaseParameters& operator=(const QNBaseParameters&) = default;
    virtual ~QNBaseParameters() = default;

    QString user_id;
    QString user_name;
    QString user_url;
    QString user_tel;

    static QNBaseParameters parameters() { return {}; }

    // The record's form fields (see QNKeyValueForm::fields).
    QVariantMap formFields() const;

    bool operator==(const QNBaseParameters&) const = default;

protected:
    virtual const QMetaObject* parametersMetaObject() const { return &staticMetaObject; }
};

// In each derived record's class body: lets the base read the derived record's properties.
#define QN_STATION_PARAMETERS                                                                                          \
protected:                                                                                                             \
    const QMetaObject* parametersMetaObject() const override                                                           \
    {                                                                                                                  \
        return &staticMetaObject;                                                                                      \
    }
