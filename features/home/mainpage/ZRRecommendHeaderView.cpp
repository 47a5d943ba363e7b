/*
 * Builds the strip once in the constructor from fixed offsets off the given width, so a later
 * resize does not move its children. A tap on the button runs the callback that was handed in.
 */
#include "features/home/mainpage/ZRRecommendHeaderView.h"

#include "platform/Button.h"
#include "platform/ViewColors.h"

#include <QLabel>

ZRRecommendHeaderView::ZRRecommendHeaderView(double width, std::function<void()> moreAction, QWidget* parent)
    : QWidget(parent)
{
    const int w = int(width);
    resize(w, Height);
    platform::ViewColors::setBackgroundColor(this, Qt::white);

    auto* label = new QLabel(QStringLiteral("今日推荐"), this);
    label->setGeometry(14, 0, 48, Height);
    QFont labelFont = label->font();
    labelFont.setPixelSize(12);
    label->setFont(labelFont);
    platform::ViewColors::setTextColor(label, Qt::black);

    m_moreButton = new platform::Button(this);
    // Ends 14 px from the right edge, matching the label's left margin: at width 375 it spans 317
    // to 361.
    m_moreButton->setGeometry(w - 58, 0, 44, Height);
    m_moreButton->setTitle(QStringLiteral("更多"));
    QFont buttonFont = m_moreButton->font();
    buttonFont.setPixelSize(13);
    m_moreButton->setTitleFont(buttonFont);
    m_moreButton->setTitleColor(QColor(131, 131, 131));
    m_moreButton->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Right);
    connect(m_moreButton, &platform::Button::clicked, this, [moreAction = std::move(moreAction)] {
        // Calling an empty std::function throws, so a strip made without an action ignores the
        // tap.
        if (moreAction)
            moreAction();
    });

    auto* line = new QWidget(this);
    // Rounds outward to y 31, 1 px high, the last row inside the strip.
    line->setGeometry(QRectF(0, 31.5, w, 0.5).toAlignedRect());
    platform::ViewColors::setBackgroundColor(line, QColor(188, 188, 188));
}
