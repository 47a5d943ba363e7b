/*
 * Shrinks the image inside the button: 240 by 240 bounds draw it 180 by 180.
 */
#include "features/audio/QNAudioPlayerDetailButton.h"

QRectF QNAudioPlayerDetailButton::imageRectForContentRect(const QRectF& contentRect) const
{
    return contentRect.adjusted(30, 30, -30, -30);
}
