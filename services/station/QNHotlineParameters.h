/*
 * Carries request fields; under QNKeyValueForm::fields a null number_id or an unset type is left
 * out, an empty number_id is kept.
 */
#pragma once

#include "services/station/QNBaseParameters.h"

#include <QString>
#include <QVariant>

// Form fields of the hotline requests.
class QNHotlineParameters : public QNBaseParameters {
    Q_GADGET
    Q_PROPERTY(QString number_id MEMBER number_id)
    Q_PROPERTY(QVariant type MEMBER type)
    QN_STATION_PARAMETERS
public:
    QString number_id;
    QVariant type;
    bool operator==(const QNHotlineParameters&) const = default;
};
