#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QStringList>

// The splash images of a city: absolute picture addresses and the seconds each one shows.
class ZRSplashImagesInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QStringList imagesURL MEMBER imagesURL)
    Q_PROPERTY(QString playTime MEMBER playTime)
public:
    QStringList imagesURL;
    QString playTime;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::TransformerMap JSONTransformers();
    bool operator==(const ZRSplashImagesInfo&) const = default;
};
