/*
 * Holds four independent texts, each exposed as a Qt property under its member's name, so that
 * code working through the meta-object can read and write them.
 */
#pragma once

#include "platform/Record.h"

#include <QString>

// One spot that a travel route passes.
class QNSpot : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString spots_id MEMBER spots_id)
    Q_PROPERTY(QString spots_name MEMBER spots_name)
    Q_PROPERTY(QString spots_type MEMBER spots_type)
    Q_PROPERTY(QString spots_location MEMBER spots_location)
public:
    QString spots_id;
    QString spots_name;
    QString spots_type;
    QString spots_location;
    bool operator==(const QNSpot&) const = default;
};
