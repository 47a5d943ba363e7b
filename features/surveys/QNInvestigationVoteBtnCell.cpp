#include "features/surveys/QNInvestigationVoteBtnCell.h"

#include "platform/Screen.h"
#include "platform/TextAttributes.h"

QNInvestigationVoteBtnCell::QNInvestigationVoteBtnCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    m_button = new platform::Button(contentView());
    m_button->setTitle(QStringLiteral("投票"));
    m_button->setTitleColor(Qt::white);
    m_button->setTitleFont(platform::systemFont(18));
    m_button->setBackgroundColor(QColor(0xF9, 0x70, 0x70));
    m_button->setCornerRadius(3);
    connect(m_button, &QAbstractButton::pressed, this,
            [this] { m_button->setBackgroundColor(QColor(0xD9, 0x60, 0x60)); });
    connect(m_button, &QAbstractButton::released, this,
            [this] { m_button->setBackgroundColor(QColor(0xF9, 0x70, 0x70)); });
    connect(m_button, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->investigationVoteBtnCell(nullptr);
    });
}

void QNInvestigationVoteBtnCell::setContent(const QNInvestigationVoteModel& survey)
{
    m_ended = survey.hasEnded();
    layoutSubviews();
}

void QNInvestigationVoteBtnCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (!m_button)
        return;
    const double w = platform::Screen::mainScreen().width();
    m_button->setGeometry(QRectF((w - 268) / 2, contentView()->height() - 42 - 12, 268, 36).toRect());
    m_button->setHidden(m_ended);
}
