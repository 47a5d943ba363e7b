#pragma once

#include <QImage>
#include <QString>

namespace platform {

// What one share target sends: title, text, message kind, the shared address and a picture,
// either as an image or as an address the target fetches itself.
struct ShareContent {
    enum MessageType { Default = 0, Text = 1, Image = 2, Music = 3, WebPage = 4 };

    QString title;
    QString text;
    int messageType = Default;
    QString url;
    QImage image;
    QString imageUrl;
};

} // namespace platform
