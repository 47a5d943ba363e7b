/*
 * Holds a column's id and name as gadget properties, so code working through the meta-object can
 * reach them by name.
 */
#pragma once

#include "platform/Record.h"

#include <QString>

// One column of the community reports.
class QNColumn : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString column_id MEMBER column_id)
    Q_PROPERTY(QString column_name MEMBER column_name)
public:
    QString column_id;
    QString column_name;
    bool operator==(const QNColumn&) const = default;
};
