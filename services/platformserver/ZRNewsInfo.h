/*
 * Describes a news item in its two outside forms, the server's answer and the local archive, each
 * with its own key table. The display part sits in the nested newsInfoDetail. Equality and qHash
 * look at the id alone, so a search or a set finds an item whatever its other fields say.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"
#include "services/platformserver/ZRNewsInfoDetail.h"

#include <QVariant>
#include <optional>

// One news item. Two items are equal when their ids are equal numbers; an item without an id
// equals no item. Archives leave out the view count; reading an archive keeps no defaults.
class ZRNewsInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant chnl_id MEMBER chnl_id)
    Q_PROPERTY(QString chnl_name MEMBER chnl_name)
    Q_PROPERTY(QString transcoding_url MEMBER transcoding_url)
    Q_PROPERTY(QString source_url MEMBER source_url)
    Q_PROPERTY(QString source_name MEMBER source_name)
    Q_PROPERTY(QString wap_url MEMBER wap_url)
    Q_PROPERTY(QVariant is_top MEMBER is_top)
    Q_PROPERTY(QVariant is_front_show MEMBER is_front_show)
    Q_PROPERTY(QString effice_time MEMBER effice_time)
    Q_PROPERTY(QString create_time MEMBER create_time)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(std::optional<ZRNewsInfoDetail> newsInfoDetail MEMBER newsInfoDetail)
    Q_PROPERTY(QVariant click_count MEMBER click_count)
    Q_PROPERTY(bool isCollect MEMBER isCollect)
public:
    QVariant chnl_id;
    QString chnl_name;
    QString transcoding_url;
    QString source_url;
    QString source_name;
    QString wap_url;
    QVariant is_top;
    QVariant is_front_show;
    QString effice_time;
    QString create_time;
    QString type;
    // Set it before the item goes into a QSet or serves as a QHash key; a later change would leave
    // the item filed under its old hash.
    QVariant id;
    QString content;
    QString subtitle;
    // A new item starts with an empty detail at hand, but the optional can still be emptied, so
    // test it before use.
    std::optional<ZRNewsInfoDetail> newsInfoDetail = ZRNewsInfoDetail();
    QVariant click_count;
    // Takes no part in equality: two equal items may differ here, so replacing one by the other
    // can change the mark.
    bool isCollect = false;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::KeyMap archiveKeysByPropertyKey();
    static constexpr bool archiveDecodesOverDefaults = false;

    bool isEqualToZRNewsInfo(const ZRNewsInfo& other) const;
    bool operator==(const ZRNewsInfo& other) const { return isEqualToZRNewsInfo(other); }
};

// Declared beside the class so that QSet and QHash can find it; it must stay in step with
// operator==.
size_t qHash(const ZRNewsInfo& news, size_t seed = 0);
