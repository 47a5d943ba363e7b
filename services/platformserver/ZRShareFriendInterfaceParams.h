#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// An invitation of friends; invitor, share type and the invited numbers (joined by ",") are
// signed with the configuration's IMSI ("(null)" for a field without a value).
class ZRShareFriendInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString invitor MEMBER invitor)
    Q_PROPERTY(QString share_type MEMBER share_type)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString beinvitor MEMBER beinvitor)
public:
    explicit ZRShareFriendInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString invitor;
    QString share_type;
    QString mobile;
    QString beinvitor;

    QString businessStringForInterfaceSign() const override;
};
