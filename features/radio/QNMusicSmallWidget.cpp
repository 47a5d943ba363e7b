/*
 * Builds a bar with a background, a name label and a play button, and sends taps to the shared
 * player. Each layout pass deletes the child widgets, lets addSubView() make new ones and then has
 * setupFrame() place them. The frame calculation is static and takes its sizes as arguments, so
 * that other bars can use it. It rests on a short list of known screen widths.
 */
#include "features/radio/QNMusicSmallWidget.h"

#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "features/radio/QNMusicBaseButton.h"
#include "features/radio/QNMusicBaseLabel.h"
#include "features/radio/QNMusicManager.h"
#include "platform/ImageView.h"
#include "platform/ObjectRegistry.h"
#include "platform/Screen.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/TextAttributes.h"

// Pages of other features make it by name.
PLATFORM_REGISTER_OBJECT(QNMusicSmallWidget)

QNMusicSmallWidget::QNMusicSmallWidget(const QRect& frame, QWidget* parent)
    : platform::View(parent)
{
    // A frame with no width or no height counts as empty, and its position is then dropped as
    // well.
    setGeometry(frame.isEmpty() ? QRect(0, 0, platform::Screen::mainScreen().width(), 44) : frame);
    auto* tap = new platform::TapGestureRecognizer([this](platform::TapGestureRecognizer*) { play(); }, this);
    tap->addToView(this);
}

// Pointers got from the accessors don't outlive a pass. The QPointer members turn null when their
// widgets are deleted and are set again by addSubView(), which must come before setupFrame()
// because that reads the button and its image.
void QNMusicSmallWidget::layoutSubviews()
{
    // The whole bar again, every pass.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    addSubView();
    setupFrame();
}

void QNMusicSmallWidget::addSubView()
{
    m_imageView = new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("pindaosuoxiao_bg")), this);
    m_imageView->setGeometry(rect());
    m_imageView->setContentMode(platform::ImageView::ContentMode::AspectFill);

    m_audioNameBtn = new QNMusicBaseLabel(this);
    m_audioNameBtn->setTitleColor(nameColor());
    m_audioNameBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_yinpinzhengzaibofang")));
    m_audioNameBtn->setTitleFont(platform::systemFont(platform::Screen::mainScreen().width() == 414 ? 14 : 13));
    m_audioNameBtn->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    m_audioNameBtn->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});

    m_playAndPauseBtn = new QNMusicBaseButton(this);
    // Both buttons start with empty frames; setupFrame places them on the screens it knows.
    m_audioNameBtn->setGeometry(QRect());
    m_playAndPauseBtn->setGeometry(QRect());
    connect(m_playAndPauseBtn, &QAbstractButton::clicked, this, &QNMusicSmallWidget::play);
    // Qt keeps a child added to an already visible parent hidden until it is shown.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
}

void QNMusicSmallWidget::setupFrame()
{
    m_imageView->setGeometry(rect());
    QRect play;
    QRect name;
    // Other screens: the buttons keep empty frames.
    if (!buttonFrames(width(), height(), m_playAndPauseBtn->currentImage().deviceIndependentSize().width(), &play,
                      &name))
        return;
    m_playAndPauseBtn->setGeometry(play);
    m_audioNameBtn->setGeometry(name);
}

QColor QNMusicSmallWidget::nameColor()
{
    return QNColorTools::colorWithHexString(QStringLiteral("#4c423c"));
}

bool QNMusicSmallWidget::buttonFrames(double right, double height, double imageWidth, QRect* play, QRect* name)
{
    QRectF playFrame;
    QRectF nameFrame;
    // The unrounded overload does the sums; the results are rounded to whole pixels only
    // afterwards, and on failure the caller's rectangles stay untouched.
    if (!buttonFrames(right, height, imageWidth, &playFrame, &nameFrame))
        return false;
    *play = playFrame.toRect();
    *name = nameFrame.toRect();
    return true;
}

bool QNMusicSmallWidget::buttonFrames(double right, double height, double imageWidth, QRectF* play, QRectF* name)
{
    double m = 0;
    double n = 0;
    // The margins depend on the screen's width, not on right. With a screen and right of 375 and
    // an image 40 wide, the symbol starts at 322.5 and the name runs from 15 with a width of
    // 307.5.
    switch (platform::Screen::mainScreen().width()) {
    case 320:
        m = 7;
        n = 10;
        break;
    case 375:
        m = 12.5;
        n = 15;
        break;
    case 414:
        m = 22.5;
        n = 27.5;
        break;
    default: return false;
    }
    *play = QRectF(right - imageWidth - m, 0, imageWidth, height);
    *name = QRectF(n, 0, play->left() - n, height);
    return true;
}

void QNMusicSmallWidget::play()
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    if (manager.flag == 1) {
        // Switched before one() is called, so that it selects from musicArray and stores the index
        // in currentPage. The list is copied first for the same reason: currentPageTemp is a
        // position in the on-demand items.
        manager.flag = 0;
        manager.musicArray = manager.musicArrayTemp;
        manager.one(manager.currentPageTemp);
    } else {
        manager.startPauseOrResume();
    }
}
