#pragma once

#include "services/camera/VRTInterfaceArgumentsBase.h"

#include <QString>
#include <QVariant>

// A city of the camera service.
class VRTCityInfo : public VRTInterfaceArgumentsBase {
    Q_GADGET
    Q_PROPERTY(QString alertMessage MEMBER alertMessage)
    Q_PROPERTY(QString pinYin MEMBER pinYin)
    Q_PROPERTY(QString jianPin MEMBER jianPin)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QVariant order MEMBER order)
    Q_PROPERTY(QString style MEMBER style)
    Q_PROPERTY(QString isBuild MEMBER isBuild)
    Q_PROPERTY(QString serverUrl MEMBER serverUrl)
    Q_PROPERTY(QString vizoNumber MEMBER vizoNumber)
    VRT_INTERFACE_ARGUMENTS
public:
    QString alertMessage;
    QString pinYin;
    QString jianPin;
    QString code;
    QString name;
    QVariant order;
    QString style;
    QString isBuild;
    QString serverUrl;
    QString vizoNumber;

    // True when the search text, trimmed and without its blanks (ASCII and six-per-em spaces),
    // occurs in the name, the full or the initial phonetic form, ignoring case. An empty text
    // matches nothing.
    bool satifiedWithSearchKey(const QString& searchKey) const;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::KeyMap archiveKeysByPropertyKey();
    bool operator==(const VRTCityInfo&) const = default;
};
