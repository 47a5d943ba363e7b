#pragma once

#include "platform/Record.h"

#include <QString>

// One banner picture of the travel home.
class QNTravelGallery : public platform::Record {
    Q_GADGET
    Q_PROPERTY(QString pic_title MEMBER pic_title)
    Q_PROPERTY(QString pic_url MEMBER pic_url)
public:
    QString pic_title;
    QString pic_url;
    bool operator==(const QNTravelGallery&) const = default;
};
