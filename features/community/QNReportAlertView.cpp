/*
 * Builds the report dialog at a fixed size from a title bar, a list of reason rows and two action
 * buttons. A click on a row goes through selectReason(), which keeps the single choice in
 * m_selectedBtn. The action buttons read that choice when pressed and pass its title to the
 * delegate. The dialog does not close itself on either button.
 */
#include "features/community/QNReportAlertView.h"

#include "base/QNButton.h"
#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "features/community/QNCommunityStyle.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QPainter>
#include <QPainterPath>

QStringList QNReportAlertView::reasons()
{
    return {QStringLiteral("辱骂、人身攻击"), QStringLiteral("广告及垃圾信息"), QStringLiteral("色情、淫秽内容"),
            QStringLiteral("激进时政、敏感信息")};
}

QNReportAlertView::QNReportAlertView(QWidget* parent)
    : QWidget(parent)
{
    resize(Width, Height);
    // Masked to its rounded bounds, corner radius 6.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    // The mask clips the children too, so the square corners of the title bar and the buttons do
    // not stick out; paintEvent() fills the same rounded shape.
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
    const QColor red = QNColorTools::colorWithHexString(QStringLiteral("#f97070"));

    auto* title = new platform::Button(this);
    title->setGeometry(0, 0, Width, 45);
    title->setBackgroundColor(red);
    title->setTitle(QStringLiteral("举报"));
    title->setTitleColor(Qt::white);
    title->setTitleColor(Qt::white, platform::ControlState::Disabled);
    title->setTitleFont(platform::systemFont(18));
    // The title is a button only for its looks; touches pass through it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* list = new QWidget(this);
    // The heights add up to the dialog's 250: 45 for the title, 4 × 40 = 160 for the rows and 45
    // for the buttons. A fifth reason would need a taller list and lower buttons.
    list->setGeometry(0, 45, Width, 160);
    const QStringList titles = reasons();
    for (int i = 0; i < titles.size(); ++i) {
        auto* row = new QNButton(list);
        row->setGeometry(0, i * 40, Width, 40);
        row->setTitle(titles[i]);
        row->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_unsel")));
        connect(row, &platform::Button::clicked, this, [this, row] { selectReason(row); });
        m_reasons.append(row);
    }

    QNCommunityStyle::line(this, QRectF(0, 204.5, Width, 0.5), QStringLiteral("#cecece"));
    m_cancel = addActionButton(QStringLiteral("取消"), 0, QRect(0, 205, 138, 45));
    QNCommunityStyle::line(this, QRectF(137.5, 205, 0.5, 45), QStringLiteral("#cecece"));
    m_confirm = addActionButton(QStringLiteral("确定"), 1, QRect(138, 205, 137, 45));
}

platform::Button* QNReportAlertView::addActionButton(const QString& title, int tag, const QRect& frame)
{
    auto* button = new platform::Button(this);
    button->setGeometry(frame);
    button->setTitle(title);
    button->setTitleFont(platform::systemFont(16));
    button->setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#f97070")));
    connect(button, &QAbstractButton::pressed, this, [this, tag] {
        // The delegate and the choice are looked up at each press, so later changes to either
        // count. Without a delegate the press does nothing; without a choice the reason is empty.
        if (QNReportAlertViewDelegate* observer = delegate())
            observer->cancelReportViewWithBtnTag(tag, m_selectedBtn ? m_selectedBtn->title() : QString());
    });
    return button;
}

void QNReportAlertView::selectReason(QNButton* row)
{
    // Tapping the chosen row again leaves it chosen.
    if (!row || row == m_selectedBtn)
        return;
    if (m_selectedBtn) {
        // The old row is reset before m_selectedBtn moves on, since that pointer is the only
        // record of which row is marked.
        m_selectedBtn->setSelected(false);
        m_selectedBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_unsel")));
    }
    row->setSelected(true);
    row->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_sel")),
                  platform::ControlState::Selected);
    m_selectedBtn = row;
}

void QNReportAlertView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, QNColorTools::colorWithHexString(QStringLiteral("#fbfbfb")));
}
