#pragma once

#include "features/radio/QNBasePlayButton.h"
#include "features/radio/QNBasePlayButtonDelegate.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/View.h"
#include "services/station/QNAudioLive_recomModel.h"

#include <QList>
#include <QPointer>
#include <functional>

namespace platform {
struct Notification;
} // namespace platform

// The live channel dial of the live audio channel page: it loads the live channels once
// (appending them) and shows one page per channel under a fixed pointer, over scale marks, with
// arrows that wrap at both ends and a play button. Every layout pass with channels rebuilds it
// on the page of channel_id (or the first). It plays through the sound tool; its host hears the
// channel it moved to (fetchData), the channel another dial announced (fetchData2) and, half a
// second after each move, whether it stands at either end (left, right). Every dial follows the
// index posted as "QNAudioWidget2", its own included.
class QNAudioWidget : public platform::View, public platform::ScrollViewDelegate, public QNBasePlayButtonDelegate {
    Q_OBJECT
public:
    static inline const QString IndexNotification = QStringLiteral("QNAudioWidget2");
    static inline const QString SmallWidgetNotification = QStringLiteral("QNAudioPlayerSmallWidget2");

    using ChannelBlock = std::function<void(const QNAudioLive_recomModel& channel)>;
    using EndBlock = std::function<void(bool atEnd)>;

    explicit QNAudioWidget(const QRect& frame = {}, QWidget* parent = nullptr);
    ~QNAudioWidget() override;

    // The channel the host wants shown; a null text until set.
    QString channel_id() const { return m_channel_id; }
    void setChannel_id(const QString& channelId) { m_channel_id = channelId; }
    void setFetchData(ChannelBlock block) { m_fetchData = std::move(block); }
    void setFetchData2(ChannelBlock block) { m_fetchData2 = std::move(block); }
    void setLeft(EndBlock block) { m_left = std::move(block); }
    void setRight(EndBlock block) { m_right = std::move(block); }

    QList<QNAudioLive_recomModel> dataArrray() const { return m_dataArrray; }
    bool isPlay() const { return m_isPlay; }
    platform::ScrollView* scrollView() const { return m_scrollView; }
    QNBasePlayButton* playButton() const { return m_playButton; }
    platform::ImageView* pointerImageView() const { return m_pointerImageView; }
    platform::ImageView* leftView() const { return m_leftView; }
    platform::ImageView* rightView() const { return m_rightView; }
    QList<platform::ImageView*> scaleMarks() const { return m_marks; }
    // The page under the strip's offset (0 before the first layout).
    int currentPage() const;

    void prev();
    void next();
    void leftAction() { prev(); }
    void rightAction() { next(); }
    void checkBy(int index);
    void tapAction();
    void reloadDataSource();
    void reloadDataSourceTest();
    void receiveNotification(const platform::Notification& notification);
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;
    void basePlayButton(bool playing) override;

protected:
    void layoutSubviews() override;

private:
    void channelsArrived();
    void scrollToPage(int index, bool animated);
    void playCurrentChannel();
    void fetch(const ChannelBlock& block, int index);

    QList<QNAudioLive_recomModel> m_dataArrray;
    QPointer<platform::ImageView> m_pointerImageView;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::ImageView> m_leftView;
    QPointer<platform::ImageView> m_rightView;
    QPointer<QNBasePlayButton> m_playButton;
    QList<platform::ImageView*> m_marks;
    bool m_isPlay = false;
    QString m_channel_id;
    ChannelBlock m_fetchData;
    ChannelBlock m_fetchData2;
    EndBlock m_left;
    EndBlock m_right;
};
