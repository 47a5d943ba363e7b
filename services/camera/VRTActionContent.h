/*
 * Holds an activity's texts and times as a value filled through its declared properties. It has
 * neither a key map nor a value hook of its own.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>
#include <QVariant>

// The text content of a scenery activity.
class VRTActionContent : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString actionId MEMBER actionId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString summary MEMBER summary)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QVariant addTime MEMBER addTime)
    Q_PROPERTY(QVariant updateTime MEMBER updateTime)
public:
    QString actionId;
    QString title;
    QString summary;
    QString content;
    // QVariant keeps an unset time apart from a zero or empty one.
    QVariant addTime;
    QVariant updateTime;
    bool operator==(const VRTActionContent&) const = default;
};
