#pragma once

#include "services/frame/GWInterfaceParams.h"

// Base of most platform request records: adds "serviceType" (sent as an empty text when unset)
// and the record's contribution to the request signature.
class ZRAppInterfaceParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString serviceType READ serviceType WRITE setServiceType)
public:
    explicit ZRAppInterfaceParams(QObject* parent = nullptr);

    QString serviceType() const;
    void setServiceType(const QString& serviceType) { m_serviceType = serviceType; }

    // The text signed with the request; empty by default.
    virtual QString businessStringForInterfaceSign() const { return {}; }

    // mobile$IMSI$IMSI: the current user's mobile ("unknown" when there is none) and the
    // configuration's IMSI twice; the business string of the user-bound requests.
    static QString mobileAndIMSIBusinessString();
    // The current user's mobile, or "unknown" when none is known.
    static QString currentMobile();

private:
    mutable QString m_serviceType;
};
