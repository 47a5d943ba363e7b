#include "features/surveys/QNInvestigationVoteControl.h"

#include "base/QNImageExtension.h"
#include "features/surveys/QNInvestigationVoteOptionCell.h"
#include "platform/Button.h"
#include "platform/TextAttributes.h"

#include <QPainter>

QNInvestigationVoteControl::QNInvestigationVoteControl(QWidget* parent)
    : QAbstractButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, &QNInvestigationVoteControl::clickedControl);
}

QWidget* QNInvestigationVoteControl::circle()
{
    auto* ring = new QWidget(this);
    ring->setStyleSheet(QStringLiteral("background: transparent; border: 1px solid #D9D9D9; border-radius: 8px;"));
    if (isSelect) {
        auto* dot = new QWidget(ring);
        dot->setGeometry(5, 5, 6, 6);
        dot->setStyleSheet(QStringLiteral("background: #FE6F73; border: none; border-radius: 3px;"));
    }
    return ring;
}

QWidget* QNInvestigationVoteControl::square()
{
    auto* box = new platform::Button(this);
    box->setStyleSheet(QStringLiteral("border: 1px solid #D9D9D9;"));
    if (isSelect)
        box->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_confirm_normal")));
    return box;
}

void QNInvestigationVoteControl::layoutControl()
{
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    const int cw = width();
    m_marker = type == 1 ? square() : circle();
    m_marker->setGeometry(12, 12, 16, 16);
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_wording = new QLabel(item_content, this);
    m_wording->setGeometry(38, 12, cw - 50, 20);
    m_wording->setFont(platform::systemFont(15));
    m_wording->setWordWrap(true);
    m_wording->setStyleSheet(QStringLiteral("color: #333333; background: transparent;"));
    m_wording->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (has_res == 0) {
        m_progressView = new QNProgressView(this);
        m_progressView->setGeometry(38, 37, cw - 50, 12);
        m_progressView->setProgressTintColor(QNInvestigationVoteOptionCell::barColor(m_tag));
        QString share = res_o;
        share.remove(QLatin1Char('%'));
        m_progressView->setProgress(float(share.trimmed().toDouble() / 100), true);
        m_progressView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->show();
    update();
}

void QNInvestigationVoteControl::resizeEvent(QResizeEvent* event)
{
    QAbstractButton::resizeEvent(event);
    layoutControl();
}

void QNInvestigationVoteControl::clickedControl()
{
    if (has_res == 0)
        return;
    isSelect = !isSelect;
    layoutControl();
    if (type == 0)
        emit singleChosen(this);
}

void QNInvestigationVoteControl::untick()
{
    isSelect = false;
    layoutControl();
}

void QNInvestigationVoteControl::paintEvent(QPaintEvent*)
{
    if (isSelect)
        QPainter(this).fillRect(rect(), QColor(0xE2, 0xE2, 0xE2));
}
