#pragma once

#include "features/radio/QNMusicBaseButton.h"
#include "features/radio/QNMusicBaseScrollView.h"
#include "features/radio/QNMusicBaseView.h"
#include "platform/ImageView.h"
#include "platform/ScrollViewDelegate.h"

#include <QPointer>

// The big radio dial: one page per live channel (name, code, programme on air) in a paged strip
// over the dial's background, with a fixed pointer, tick marks and the play symbol. Every layout
// pass with channels removes and builds the dial again; a dial still waiting for its channels
// keeps what it shows. Swiping to a page selects that channel; a tap plays or pauses, or brings
// the player back from on-demand mode to the current live channel. The first dial made lets the
// application receive the media keys.
class QNMusicBigWidget : public QNMusicBaseView, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    // An empty frame becomes (0, 60, screen width, 160).
    explicit QNMusicBigWidget(const QRect& frame = {}, QWidget* parent = nullptr);

    QNMusicBaseScrollView* scrollView() const { return m_scrollView; }
    platform::ImageView* pointerImageView() const { return m_pointerImageView; }
    QNMusicBaseButton* playButton() const { return m_playButton; }
    QList<platform::ImageView*> tickMarks() const;

    void tapAction();
    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

protected:
    void layoutSubviews() override;

private:
    static void initialize();

    QPointer<QNMusicBaseScrollView> m_scrollView;
    QPointer<platform::ImageView> m_pointerImageView;
    QPointer<QNMusicBaseButton> m_playButton;
};
