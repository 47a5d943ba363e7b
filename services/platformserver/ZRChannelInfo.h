#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QList>
#include <QString>
#include <QVariant>

// A news channel: id 0 is the recommended news, any other id a channel of the platform. Every
// field of a new channel is null; reading an archive keeps no defaults either.
class ZRChannelInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString channelInfoDescription MEMBER channelInfoDescription)
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QVariant parent_id MEMBER parent_id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString logo MEMBER logo)
    Q_PROPERTY(QVariant chnl_order MEMBER chnl_order)
    Q_PROPERTY(QList<ZRChannelInfo> channlInfoList MEMBER channlInfoList)
public:
    QString channelInfoDescription;
    QVariant id;
    QVariant parent_id;
    QString name;
    QString type;
    QString logo;
    QVariant chnl_order;
    QList<ZRChannelInfo> channlInfoList;

    static platform::KeyMap archiveKeysByPropertyKey();
    static constexpr bool archiveDecodesOverDefaults = false;
    // The key "description" fills channelInfoDescription.
    static bool setJSONValue(ZRChannelInfo& channel, const QString& key, const QJsonValue& value);

    // The id as an integer; a null id reads 0.
    qint64 channelID() const { return id.toLongLong(); }

    // Written out: a defaulted one would compare the list of its own type while the class is
    // still incomplete.
    bool operator==(const ZRChannelInfo& other) const;
};
