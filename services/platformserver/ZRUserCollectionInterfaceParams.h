/*
 * Carries a user id and a coordinate pair as reflected text properties of a request. validate
 * hands the two members to the static validateCoordinates, so a caller holding bare texts can
 * apply the same rule without building a request object.
 */
#pragma once

#include "services/platformserver/ZRAppInterfaceParams.h"

// The user's collected road conditions; needs both coordinates.
class ZRUserCollectionInterfaceParams : public ZRAppInterfaceParams {
    Q_OBJECT
    Q_PROPERTY(QString userID MEMBER userID)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
public:
    // Shared by both validation paths; being inline, it can be defined in the header without
    // duplicate definitions.
    static inline const QString MissingCoordinatesDescription = QStringLiteral("longitude 和 latitude不能为空");

    explicit ZRUserCollectionInterfaceParams(QObject* parent = nullptr)
        : ZRAppInterfaceParams(parent)
    {
    }

    QString userID;
    QString longitude;
    QString latitude;

    platform::KeyMap jsonKeyMap() const override;
    bool validate(platform::Error* error) const override;
    // Both coordinates must be non-empty texts; otherwise fills error.
    static bool validateCoordinates(const QString& longitude, const QString& latitude, platform::Error* error);
    QString businessStringForInterfaceSign() const override;
};
