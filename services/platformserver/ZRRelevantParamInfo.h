/*
 * Stores a set of server-supplied settings as plain strings in a value type, filled through the
 * key table that the static method returns. Timers and switches stay text as well, so code that
 * needs a number must convert it.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

// The remote parameters of the application (share and download addresses and the like).
class ZRRelevantParamInfo : public GWBusinessDataBase {
    // Q_GADGET gives the properties a meta-object without making the record a QObject, so it can
    // still be copied.
    Q_GADGET
    Q_PROPERTY(QString amssgsendURL MEMBER amssgsendURL)
    Q_PROPERTY(QString androidTimer MEMBER androidTimer)
    Q_PROPERTY(QString areqURLTimer MEMBER areqURLTimer)
    Q_PROPERTY(QString baseURL MEMBER baseURL)
    Q_PROPERTY(QString downloadURL MEMBER downloadURL)
    Q_PROPERTY(QString iosDownloadURL MEMBER iosDownloadURL)
    Q_PROPERTY(QString oldmegsendSwitch MEMBER oldmegsendSwitch)
    Q_PROPERTY(QString pointsDetailURL MEMBER pointsDetailURL)
    Q_PROPERTY(QString registerSendSmsCity MEMBER registerSendSmsCity)
    Q_PROPERTY(QString menuShareURL MEMBER menuShareURL)
    Q_PROPERTY(QString softShareSms MEMBER softShareSms)
public:
    QString amssgsendURL;
    QString androidTimer;
    QString areqURLTimer;
    QString baseURL;
    QString downloadURL;
    QString iosDownloadURL;
    QString oldmegsendSwitch;
    QString pointsDetailURL;
    QString registerSendSmsCity;
    QString menuShareURL;
    QString softShareSms;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    // The defaulted comparison covers the base class and every member, so a newly added field
    // takes part by itself.
    bool operator==(const ZRRelevantParamInfo&) const = default;
};
