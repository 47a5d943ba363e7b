#pragma once

#include "services/station/QNAudioLive_detailModel.h"

#include <functional>

class QWidget;

namespace platform {
class Button;
struct IndexPath;
class TableView;
class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;
class ViewController;
} // namespace platform

// The screen of a live radio channel page, shared by the page that plays through the shared
// player and the one that plays through the sound tool: the share button, the listener strip,
// the programme table, the button strip, their stack under the navigation bar, and a channel
// detail shown in them.
class QNAudioLiveLayout {
public:
    struct HeaderStrip {
        QWidget* view = nullptr;
        platform::Button* playsBtn = nullptr;
        platform::Button* couponBtn = nullptr;
    };
    struct FooterStrip {
        QWidget* view = nullptr;
        platform::Button* leftBtn = nullptr;
        platform::Button* rightBtn = nullptr;
    };

    // The share button in a 44 × 44 container, as the page's right bar item.
    static platform::Button* addShareButton(platform::ViewController* page);
    // The listener count (no touches) and the hidden coupon button over a separator line.
    static HeaderStrip makeHeaderStrip(QWidget* parent);
    // A separator line with the previous (tag 0) and next (tag 2) buttons; the page adds its
    // centre button (tag 1) over the strip.
    static FooterStrip makeFooterStrip(QWidget* parent, const std::function<void(int tag)>& clicked);
    // The left margin and the gaps of the strip's buttons: (screen width − 175) / 4.
    static double footerGap();
    // The programme table: no selection, an empty footer, insets of 10 above and below.
    static platform::TableView* makeTable(QWidget* parent, platform::TableViewDataSource* dataSource,
                                          platform::TableViewDelegate* delegate);
    // Dial 120, strip 44, the table takes the rest, buttons 70, below the navigation bar; the
    // centre button reaches 10 points above the button strip.
    static void layoutStack(platform::ViewController* page, QWidget* dial, QWidget* header, QWidget* table,
                            QWidget* footer, QWidget* centerBtn);

    // The coupon button shown with a coupon, "共有%@人收听", the programmes, and the first
    // programme on air from the second row on scrolled so that the row before it is on top.
    static void showDetail(const QNAudioLive_detailModel& model, const HeaderStrip& header, platform::TableView* table);
    static platform::TableViewCell* programmeCell(platform::TableView* table, const QNAudioLive_detailModel& model,
                                                  const platform::IndexPath& indexPath);
    static double programmeHeight(const QNAudioLive_detailModel& model, const platform::IndexPath& indexPath);

    // Reports one play of the channel ("audio/play", type "1"), answer ignored; nothing for an
    // empty id.
    static void postPlayCount(const QString& channelId);
};
