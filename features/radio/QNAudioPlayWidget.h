#pragma once

#include "platform/ActivityIndicatorView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/ScrollViewDelegate.h"
#include "platform/View.h"
#include "services/station/QNAudioLive_recomModel.h"

#include <QList>
#include <QPointer>

namespace platform {
class MoviePlayer;
struct Notification;
} // namespace platform

// A 120-point radio dial that plays by itself, through one movie player for all dials of its
// kind: made on first need and kept for the process, beside the application's other players.
// It loads the live channels once and shows one page per channel under a fixed pointer, over
// scale marks, with arrows for one channel back or on (wrapping at both ends) and a play
// indicator; a tap elsewhere starts or stops the channel under the pointer. It tells the module
// shell's small bar the channel name ("QNAudioPlaySmallWidgetTitle") and its play state after a
// tap ("QNAudioPlaySmallWidgetTitlePlay"), and obeys the bar's "QNAudioPlayWidget". Going away, it
// stops the class player.
class QNAudioPlayWidget : public platform::View, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    // An empty frame becomes (0, 0, screen width, 120).
    explicit QNAudioPlayWidget(const QRect& frame = {}, QWidget* parent = nullptr);
    ~QNAudioPlayWidget() override;

    // The class player, made now when it does not exist yet.
    static platform::MoviePlayer& sharedPlayer();
    // The class player when it has been made, else nullptr.
    static platform::MoviePlayer* existingPlayer();

    QList<QNAudioLive_recomModel> dataArrray() const { return m_dataArrray; }
    bool isPlay() const { return m_isPlay; }
    platform::ScrollView* scrollView() const { return m_scrollView; }
    platform::Button* playButton() const { return m_playButton; }
    platform::Button* leftView() const { return m_leftView; }
    platform::Button* rightView() const { return m_rightView; }
    QWidget* keduView() const { return m_keduView; }
    platform::ImageView* pointerImageView() const { return m_pointerImageView; }
    platform::ActivityIndicatorView* activityIndicatorView() const { return m_activityIndicatorView; }
    // The page under the strip's offset.
    int currentPage() const;

    void play();
    void stop();
    void leftAction();
    void rightAction();
    void checkBy(int index);
    void reloadDataSource();
    // Five sample channels, one second after the spinner starts.
    void reloadDataSourceTest();
    void reloadDataSourceTest1();
    void receiveNotification(const platform::Notification& notification);
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

protected:
    void layoutSubviews() override;

private:
    void showPlaying(bool playing);
    void playCurrentChannel();
    void channelsArrived(const QList<QNAudioLive_recomModel>& channels);
    void moveTo(int index);

    QList<QNAudioLive_recomModel> m_dataArrray;
    QPointer<platform::ImageView> m_pointerImageView;
    QPointer<QWidget> m_keduView;
    QPointer<platform::Button> m_playButton;
    QPointer<platform::ScrollView> m_scrollView;
    QPointer<platform::Button> m_leftView;
    QPointer<platform::Button> m_rightView;
    QPointer<platform::ImageView> m_backgroundImageView;
    QPointer<platform::ActivityIndicatorView> m_activityIndicatorView;
    bool m_isPlay = false;
};
