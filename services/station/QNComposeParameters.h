#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// The content of a community report to send.
class QNComposeParameters {
    Q_GADGET
    Q_PROPERTY(QString user_id MEMBER user_id)
    Q_PROPERTY(QString user_name MEMBER user_name)
    Q_PROPERTY(QString user_url MEMBER user_url)
    Q_PROPERTY(QString column_id MEMBER column_id)
    Q_PROPERTY(QStringList gps MEMBER gps)
    Q_PROPERTY(QString content MEMBER content)
public:
    QString user_id;
    QString user_name;
    QString user_url;
    QString column_id;
    QStringList gps;
    QString content;

    // The record's key-value form (see QNKeyValueForm::fields).
    QVariantMap formFields() const;

    bool operator==(const QNComposeParameters&) const = default;
};
