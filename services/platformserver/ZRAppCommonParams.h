#pragma once

#include "services/frame/GWInterfaceParams.h"

#include <QDateTime>

// The thirteen common fields of every signed platform request, sent under their own names.
class ZRAppCommonParams : public GWInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString product_id MEMBER product_id)
    Q_PROPERTY(QString client_type MEMBER client_type)
    Q_PROPERTY(QString client_version MEMBER client_version)
    Q_PROPERTY(QString client_channel_type MEMBER client_channel_type)
    Q_PROPERTY(QString os_type MEMBER os_type)
    Q_PROPERTY(QString imsi MEMBER imsi)
    Q_PROPERTY(QString imei MEMBER imei)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString org_code MEMBER org_code)
    Q_PROPERTY(QString city_code MEMBER city_code)
    Q_PROPERTY(QString base_line MEMBER base_line)
    Q_PROPERTY(QString timestamp MEMBER timestamp)
    Q_PROPERTY(QString sign MEMBER sign)
public:
    // Fills every field but sign from the configuration, the application state and now.
    explicit ZRAppCommonParams(const QDateTime& now, QObject* parent = nullptr);

    // Sets every field but city_code again from the same sources, with the time now.
    void refill(const QDateTime& now);

    // "yyyy-MM-dd HH:mm:ss" in the local time zone.
    static QString timestampText(const QDateTime& time);

    QString product_id;
    QString client_type;
    QString client_version;
    QString client_channel_type;
    QString os_type;
    QString imsi;
    QString imei;
    QString mobile;
    QString org_code;
    QString city_code;
    QString base_line;
    QString timestamp;
    QString sign;
};
