/*
 * Holds one shared photo as fields that are also Qt properties, so they can be reached by name.
 * The address fields have converters, given by JSONTransformers(), that make them absolute.
 * Equality rests on the guid alone, so two records can be equal while their counts and flags
 * differ.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// One shared photo. Two records are the same photo when their guids are the same text; a
// record without a guid equals no record.
class ZRRarUzudOvoPhotoInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString guid MEMBER guid)
    Q_PROPERTY(QString pubDate MEMBER pubDate)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QVariant voteCount MEMBER voteCount)
    Q_PROPERTY(QVariant stampCount MEMBER stampCount)
    Q_PROPERTY(bool isStamp MEMBER isStamp)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString lng MEMBER lng)
    Q_PROPERTY(QString lat MEMBER lat)
    Q_PROPERTY(QString locationName MEMBER locationName)
    Q_PROPERTY(QString photoUrl MEMBER photoUrl)
    Q_PROPERTY(QVariant collectCount MEMBER collectCount)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(bool isVote MEMBER isVote)
    Q_PROPERTY(bool isCollect MEMBER isCollect)
    Q_PROPERTY(QString subjectName MEMBER subjectName)
    Q_PROPERTY(QString trueMobile MEMBER trueMobile)
    Q_PROPERTY(QString subjectId MEMBER subjectId)
    Q_PROPERTY(QVariant commentCount MEMBER commentCount)
    Q_PROPERTY(bool isDel MEMBER isDel)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool isCheck MEMBER isCheck)
    Q_PROPERTY(bool isAudit MEMBER isAudit)
public:
    QString guid;
    QString pubDate;
    QString thumbnail;
    QString desc;
    QString link;
    QString cityCode;
    // A QVariant stays invalid until it is set, so a count that was never given can be told from a
    // count of 0.
    QVariant voteCount;
    QVariant stampCount;
    // The flags need an initial value because a plain bool member has none; a flag that is never
    // set reads as false.
    bool isStamp = false;
    QString mobile;
    QString lng;
    QString lat;
    QString locationName;
    QString photoUrl;
    QVariant collectCount;
    QString userName;
    bool isVote = false;
    bool isCollect = false;
    QString subjectName;
    QString trueMobile;
    QString subjectId;
    QVariant commentCount;
    bool isDel = false;
    QString title;
    bool isCheck = false;
    bool isAudit = false;

    // Keyed by property name: renaming link, photoUrl or thumbnail means changing its key there
    // too.
    static platform::TransformerMap JSONTransformers();

    bool isEqualToPhotoInfo(const ZRRarUzudOvoPhotoInfo& other) const;
    // Not a field-by-field comparison: a photo whose voteCount went from 3 to 4 still equals its
    // earlier copy, so this can't detect changes. A record with a null guid does not even equal
    // itself, so QList::contains or indexOf won't find it.
    bool operator==(const ZRRarUzudOvoPhotoInfo& other) const { return isEqualToPhotoInfo(other); }
};
