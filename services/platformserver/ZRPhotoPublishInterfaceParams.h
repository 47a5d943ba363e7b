/*
 * Holds what is sent to publish a photo: its text, file paths, place, topic and user. The fields
 * are readable by name as Qt properties, and jsonKeyMap() renames one of them.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

#include <QString>

// The publication of an uploaded photo; its text travels as "description".
class ZRPhotoPublishInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString photoText MEMBER photoText)
    Q_PROPERTY(QString filePath MEMBER filePath)
    Q_PROPERTY(QString thumbnailFilePath MEMBER thumbnailFilePath)
    Q_PROPERTY(QString city_code MEMBER city_code)
    Q_PROPERTY(QString action_category MEMBER action_category)
    Q_PROPERTY(QString lng MEMBER lng)
    Q_PROPERTY(QString lat MEMBER lat)
    Q_PROPERTY(QString locationName MEMBER locationName)
    Q_PROPERTY(QString subjectId MEMBER subjectId)
    Q_PROPERTY(QString mobile MEMBER mobile)
    Q_PROPERTY(QString subjectName MEMBER subjectName)
public:
    explicit ZRPhotoPublishInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    // The property name is repeated as a string in jsonKeyMap(), so the two must be renamed
    // together.
    QString photoText;
    QString filePath;
    QString thumbnailFilePath;
    QString city_code;
    QString action_category;
    // Coordinates are texts, so the caller decides their precision and format.
    QString lng;
    QString lat;
    QString locationName;
    QString subjectId;
    QString mobile;
    QString subjectName;

    platform::KeyMap jsonKeyMap() const override;
};
