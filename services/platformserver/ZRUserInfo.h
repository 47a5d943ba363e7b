/*
 * Holds the user's profile as a copyable value whose fields are reflected through Q_PROPERTY. The
 * static maps name those properties by text: score is read from "real_points", and iconUrl passes
 * through a transformer built on the image service. A decoded record can then be tested with
 * namesUser before it is treated as a login.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QVariant>

// The logged-in user. The password is never archived: the application state keeps it in the
// credential store.
class ZRUserInfo : public GWBusinessDataBase {
    // Q_GADGET gives property reflection without QObject, so the record stays copyable and
    // comparable. The property names double as keys in the maps of the .cpp; renaming score,
    // iconUrl or password here means changing its text there too, as the compiler does not check
    // it.
    Q_GADGET
    Q_PROPERTY(QString communityCode MEMBER communityCode)
    Q_PROPERTY(QString communityName MEMBER communityName)
    Q_PROPERTY(QString consumeScore MEMBER consumeScore)
    Q_PROPERTY(QString createTime MEMBER createTime)
    Q_PROPERTY(QString createTimeAsString MEMBER createTimeAsString)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString gradeScore MEMBER gradeScore)
    Q_PROPERTY(QString high MEMBER high)
    Q_PROPERTY(QString iconUrl MEMBER iconUrl)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString imsi MEMBER imsi)
    Q_PROPERTY(QString isSign MEMBER isSign)
    Q_PROPERTY(QString isUse MEMBER isUse)
    Q_PROPERTY(QString levelName MEMBER levelName)
    Q_PROPERTY(QString levelOrder MEMBER levelOrder)
    Q_PROPERTY(QString low MEMBER low)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString invitation_code MEMBER invitation_code)
    Q_PROPERTY(QString spread_code MEMBER spread_code)
    Q_PROPERTY(QString sliId MEMBER sliId)
    Q_PROPERTY(QString skelbo MEMBER skelbo)
    Q_PROPERTY(QString updateTime MEMBER updateTime)
    Q_PROPERTY(QString updateTimeAsString MEMBER updateTimeAsString)
    Q_PROPERTY(QVariant userId MEMBER userId)
    Q_PROPERTY(QString userName MEMBER userName)
    Q_PROPERTY(QVariant score MEMBER score)
    Q_PROPERTY(QString gender MEMBER gender)
    Q_PROPERTY(QString age MEMBER age)
    Q_PROPERTY(int operatorType MEMBER operatorType)
    Q_PROPERTY(bool isAutoLogin MEMBER isAutoLogin)
public:
    QString communityCode;
    QString communityName;
    QString consumeScore;
    QString createTime;
    QString createTimeAsString;
    QString email;
    QString gradeScore;
    QString high;
    QString iconUrl;
    // Separate from userId: namesUser accepts either of them, this one as any text that is not
    // blank.
    QString id;
    QString imsi;
    QString isSign;
    QString isUse;
    QString levelName;
    QString levelOrder;
    QString low;
    QString mobile;
    QString password;
    QString invitation_code;
    QString spread_code;
    QString sliId;
    QString skelbo;
    QString updateTime;
    QString updateTimeAsString;
    // A QVariant can hold the id as a number or as a text; namesUser converts it with toLongLong
    // before comparing it with 0.
    QVariant userId;
    QString userName;
    QVariant score;
    QString gender;
    QString age;
    int operatorType = 0;
    bool isAutoLogin = false;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::TransformerMap JSONTransformers();
    static platform::KeyMap archiveKeysByPropertyKey();
    static platform::ValueTransformer iconUrlJSONTransformer();

    // Whether the record names a user: a mobile or a user id. A login answered with a record
    // naming nobody ("data":{}) is no login.
    bool namesUser() const;

    // Compares the base and every field, password and isAutoLogin included, so two records of the
    // same user can be unequal.
    bool operator==(const ZRUserInfo&) const = default;
};
