#pragma once

#include "services/station/QNAudioLive_recomModel.h"

#include <QList>
#include <QObject>
#include <functional>
#include <optional>

class QLabel;
class QRect;
class QWidget;

namespace platform {
class ImageView;
class ScrollView;
} // namespace platform

// What the live radio dials with players of their own share: the live channel list, the channel
// pages of the strip, the scale marks and the page under the strip's offset.
class QNAudioDial {
public:
    // Posts "audio/live_recom"; done gets the channels of an accepted answer ("data"."channels",
    // in server order) or nothing on a refusal or a failure. Nothing is called once context has
    // gone.
    static void loadChannels(const QObject* context,
                             std::function<void(std::optional<QList<QNAudioLive_recomModel>>)> done);

    // The five sample channels of the dials' fixed content: "栖川新闻广播-0" to "-4".
    static QList<QNAudioLive_recomModel> sampleChannels();

    // A text of a channel page: the system font of that size in the dial picture's text colour
    // (#4c423c; white would vanish on the light "pindao_bg"), clear background.
    static QLabel* channelLabel(QWidget* page, const QString& text, int fontSize, const QRect& frame);

    // One page per channel in the strip, each as wide and high as the strip, with the channel's
    // name (14), code (12) and programme (18, two lines at the most); then the content size.
    static void addChannelPages(platform::ScrollView* strip, const QList<QNAudioLive_recomModel>& channels);

    // ⌈width ÷ 30⌉ marks "pindao_kedu" of 25 × 10 at x = 5 + 30 × (k − 1), on the line y.
    static QList<platform::ImageView*> addScaleMarks(QWidget* parent, int width, int y);

    // The page under the strip's offset: offset ÷ the strip's width, rounded with halves away
    // from zero; 0 for a strip without width.
    static int currentPage(const platform::ScrollView* strip);
};
