/*
 * Holds a directory entry as plain public fields, each exposed as a Qt property of the same name.
 * Code working through the meta-object sees those names, so renaming a property changes them
 * there.
 */
#pragma once

#include "platform/Record.h"

#include <QString>
#include <QVariant>

// One telephone number of the hotline directory.
class QNHotline : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString item_id MEMBER item_id)
    Q_PROPERTY(QString num_name MEMBER num_name)
    Q_PROPERTY(QString tel MEMBER tel)
    Q_PROPERTY(QString tel_description MEMBER tel_description)
    Q_PROPERTY(QVariant status MEMBER status)
    Q_PROPERTY(QVariant group_id MEMBER group_id)
    Q_PROPERTY(QString group_name MEMBER group_name)
public:
    QString item_id;
    QString num_name;
    QString tel;
    QString tel_description;
    // Invalid until set, which tells an unset code from 0.
    QVariant status;
    QVariant group_id;
    QString group_name;
    bool operator==(const QNHotline&) const = default;
};
