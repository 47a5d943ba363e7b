/*
 * Describes a request for one page of a channel's news; the two overrides supply the server's
 * field names and the text that is signed.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// A page of the news of one channel.
class ZRChannelNewsParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QVariant pageNumber MEMBER pageNumber)
    Q_PROPERTY(QVariant channelID MEMBER channelID)
    Q_PROPERTY(QString firstVisitTime MEMBER firstVisitTime)
public:
    explicit ZRChannelNewsParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // A variant, so a page that was not set differs from page 0.
    QVariant pageNumber;
    QVariant channelID;
    QString firstVisitTime;

    platform::KeyMap jsonKeyMap() const override;
    QString businessStringForInterfaceSign() const override;
};
