#include "features/traffic/ZRCarViewTimeHeadView.h"

#include "base/GWImageService.h"
#include "features/traffic/WZInfoViewDelegate.h"
#include "platform/Button.h"
#include "platform/Screen.h"

#include <QLabel>

#include <algorithm>

namespace {

QLabel* headViewLabel(QWidget* parent, const QRect& frame, int pixelSize, const QColor& color)
{
    auto* label = new QLabel(parent);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    return label;
}

} // namespace

ZRCarViewTimeHeadView::ZRCarViewTimeHeadView(const QRect& frame, ZRCarWZInfo& info, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    // The time on the first line, points and fine below it, each label as high as its font's
    // line so nothing is cut; the button sits at the right, centred in the height.
    const int buttonX = platform::Screen::mainScreen().width() - 54;
    m_timeLabel = headViewLabel(this, QRect(), 16, QColor(120, 120, 120));
    m_timeLabel->setWordWrap(true); // by character, as the time has no spaces to break at
    m_timeLabel->setText(QStringLiteral("违章时间：%1").arg(info.illegalTime));
    // Up to the button's arrow, which sits in the middle of the button.
    m_timeLabel->setGeometry(14, 6, std::min(280, buttonX + 10 - 14), m_timeLabel->fontMetrics().height());

    const int secondLine = m_timeLabel->geometry().bottom() + 3;
    if (info.score.isEmpty())
        info.score = QStringLiteral("0");
    m_scoreLabel = headViewLabel(this, QRect(), 11, QColor(181, 181, 181));
    m_scoreLabel->setText(QStringLiteral("违章记分：%1").arg(info.score));
    m_scoreLabel->adjustSize();
    m_scoreLabel->move(14, secondLine);

    if (!info.amount.isValid() || info.amount.isNull())
        info.amount = 0;
    m_amountLabel = headViewLabel(this, QRect(), 11, QColor(181, 181, 181));
    m_amountLabel->setText(QStringLiteral("处罚金额：%1").arg(info.amount.toString()));
    m_amountLabel->adjustSize();
    m_amountLabel->move(std::max(109, m_scoreLabel->geometry().right() + 16), secondLine);

    m_wzInfoButton = new platform::Button(this);
    m_wzInfoButton->setGeometry(buttonX, (frame.height() - 40) / 2, 40, 40);
    m_wzInfoButton->setImage(GWImageService::imageNamed(QStringLiteral("WZ_upImageNomal")),
                             platform::ControlState::Selected);
    m_wzInfoButton->setImage(GWImageService::imageNamed(QStringLiteral("WZ_upImageSelected")));
    connect(m_wzInfoButton, &QAbstractButton::clicked, this, [this] {
        if (WZInfoViewDelegate* d = delegate())
            d->selectedWith(this);
    });

    auto* line = new QWidget(this);
    line->setGeometry(0, frame.height() - 1, frame.width(), 1);
    line->setAutoFillBackground(true);
    QPalette linePalette = line->palette();
    linePalette.setColor(QPalette::Window, QColor(221, 221, 221));
    line->setPalette(linePalette);
}
