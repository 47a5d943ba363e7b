/*
 * Draws the live channels as a dial that can be swiped and turns touches on it into calls on the
 * shared player. The base class supplies the list and the spinner and asks for a layout when
 * channels arrive; layoutSubviews then creates the strip, pointer, play symbol and marks from
 * scratch. The strip reports the end of a swipe through the delegate method, while a tap goes to
 * tapAction. Pointers taken from the getters last until the next layout pass that has channels.
 */
#include "features/radio/QNMusicBigWidget.h"

#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "features/radio/QNAudioDial.h"
#include "features/radio/QNMusicBaseButton.h"
#include "features/radio/QNMusicBaseScrollView.h"
#include "features/radio/QNMusicManager.h"
#include "platform/ActivityIndicatorView.h"
#include "platform/ImageView.h"
#include "platform/ObjectRegistry.h"
#include "platform/RemoteCommandCenter.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"

#include <QLabel>
#include <cmath>

// Pages of other features make it by name.
PLATFORM_REGISTER_OBJECT(QNMusicBigWidget)

QNMusicBigWidget::QNMusicBigWidget(const QRect& frame, QWidget* parent)
    : QNMusicBaseView(parent)
{
    initialize();
    setGeometry(frame.isEmpty() ? QRect(0, 60, platform::Screen::mainScreen().width(), 160) : frame);
    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { tapAction(); }, this);
    tap->addToView(this);
}

void QNMusicBigWidget::initialize()
{
    // Once, before the first dial: the media keys reach the application. The desktop has no
    // audio session to activate; players sound through the default output.
    static const bool done = [] {
        // The static's initializer runs for the first dial only, and the centre may have been
        // started elsewhere by then, hence the test.
        platform::RemoteCommandCenter& center = platform::RemoteCommandCenter::shared();
        if (!center.isStarted())
            center.start();
        return true;
    }();
    Q_UNUSED(done);
}

QList<platform::ImageView*> QNMusicBigWidget::tickMarks() const
{
    // The background and the pointer are direct image children as well, so the marks are told
    // apart by the property set in layoutSubviews.
    QList<platform::ImageView*> marks;
    for (platform::ImageView* view : findChildren<platform::ImageView*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (view->property("tickMark").toBool())
            marks.append(view);
    }
    return marks;
}

void QNMusicBigWidget::layoutSubviews()
{
    // The base goes first, so the spinner fills the view even when the pass ends early for want of
    // channels.
    QNMusicBaseView::layoutSubviews();
    const QList<QNMusicModel> channels = dataArray();
    if (channels.isEmpty())
        return; // still loading: the spinner stays
    // findChildren returns its own list, so deleting children does not disturb the loop. Pages and
    // labels go with their strip, and the guarded member pointers become null until they are set
    // again below. The spinner is spared because the base class uses it again.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == activityIndicator())
            child->hide(); // the spinner leaves the dial but stays with it
        else
            delete child;
    }
    const int W = width();
    const int H = height();

    auto* background = new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindao_bg")), this);
    background->setGeometry(rect());

    m_scrollView = new QNMusicBaseScrollView(this, rect());
    m_scrollView->setDelegate(this);
    m_scrollView->setPagingEnabled(true);
    const int pageWidth = m_scrollView->width();
    const int pageHeight = m_scrollView->height();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const QNMusicModel& channel = channels.at(i);
        auto* page = new QWidget(m_scrollView->contentView());
        // Pages stand side by side in content coordinates: with a width of 375, page 2 starts at
        // 750. QNMusicBaseScrollView::updateStates and scrollViewDidEndDecelerating count on this
        // same step of one view width.
        m_scrollView->setFrameInContent(page, QRect(int(i) * pageWidth, 0, pageWidth, pageHeight));
        QLabel* name = QNAudioDial::channelLabel(page, channel.channel_name, 14, QRect(30, 20, pageWidth - 60, 24));
        // QRect's bottom is top plus height minus one, so 1 is added to reach the next free line:
        // a name at 20, 24 high, puts the code at 44, and the code, 20 high, puts the programme at
        // 66 with its 2 extra points.
        QLabel* code = QNAudioDial::channelLabel(page, channel.channel_code, 12,
                                                 QRect(30, name->geometry().bottom() + 1, pageWidth - 60, 20));
        QLabel* programme = QNAudioDial::channelLabel(page, channel.program_name, 18,
                                                      QRect(30, code->geometry().bottom() + 1 + 2, pageWidth - 60, 30));
        programme->setWordWrap(true); // two lines at the most in its 30 points
    }
    m_scrollView->setContentSize(QSizeF(double(pageWidth) * double(channels.size()), pageHeight));
    // The strip's constructor set its offset before there were pages or a content size, so the
    // current page is applied again now.
    m_scrollView->updateStates();

    m_pointerImageView =
        new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindao_zhizhen")), this);
    m_pointerImageView->setGeometry(platform::Screen::mainScreen().width() - 90, 4, 2, H - 10);

    m_playButton = new QNMusicBaseButton(this);
    m_playButton->setGeometry(W - 65, (H - 50) / 2, 50, 50);

    // ⌈W/30⌉ marks of 25 × 10, every 30 points along the bottom.
    const QImage mark = QNImageExtension::imageWithName(QStringLiteral("pindao_kedu"));
    // The comparison in doubles rounds the count up: a width of 360 gives 12 marks, the last at
    // 335, and 375 gives 13, the last at 365.
    for (int k = 0; double(k) < double(W) / 30.0; ++k) {
        auto* tick = new platform::ImageView(mark, this);
        tick->setProperty("tickMark", true);
        tick->setGeometry(5 + 30 * k, H - 16, 25, 10);
    }
    // Qt leaves widgets added to an already visible parent hidden until they are shown. The
    // spinner, hidden above, is left out.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child != activityIndicator())
            child->show();
    }
}

void QNMusicBigWidget::scrollViewDidEndDecelerating(platform::ScrollView* scrollView)
{
    // The offset in widths is the page: 740 over 375 is about 1.97, which rounds to page 2, so a
    // strip resting slightly off a page still selects the nearest one.
    const double page = scrollView->contentOffset().x() / double(scrollView->width());
    QNMusicManager::sharedManager().one(qint64(std::round(page))); // halves away from zero
}

void QNMusicBigWidget::tapAction()
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    // A flag of 1 is on-demand mode, where pausing would act on the wrong list; the tap returns to
    // the live item instead.
    if (manager.flag == 1)
        manager.replayLiveItem();
    else
        manager.startPauseOrResume();
}
