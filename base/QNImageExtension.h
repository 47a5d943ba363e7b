#pragma once

#include <QImage>
#include <QMargins>
#include <QString>

// Versioned image names, stretchable images and rotation.
class QNImageExtension {
public:
    // An image with the caps that stay unstretched (left and top; right and bottom mirror them).
    struct ResizableImage {
        QImage image;
        QMargins caps;
    };

    // The image name + "_os7" when it exists, otherwise the image of the name.
    static QImage imageWithName(const QString& name);
    // The named image with caps of half its width and half its height, truncated.
    static ResizableImage resizableImageWithName(const QString& name);
    // The image rotated about its centre (positive angles clockwise), on a canvas of its own size.
    static QImage imageRotatedByDegrees(const QImage& image, double degrees);
};
