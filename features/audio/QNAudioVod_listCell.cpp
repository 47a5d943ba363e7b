/*
 * Fills and places one row of an on-demand programme list from a shared entry. cellWithTableView()
 * supplies a waiting or a new cell, and setModel() must give it an entry before a praise does
 * anything. A praise is written back into that same entry, so whoever shares it sees the new count
 * too.
 */
#include "features/audio/QNAudioVod_listCell.h"

#include "features/account/QNUserTool.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "services/station/QNJsonText.h"

QNAudioVod_listCell* QNAudioVod_listCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell = qobject_cast<QNAudioVod_listCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNAudioVod_listCell(Style::Subtitle, ReuseIdentifier);
}

double QNAudioVod_listCell::heightWithContent(const QNAudioVod_listModel* model)
{
    return model ? rowHeight() : 0;
}

void QNAudioVod_listCell::setModel(std::shared_ptr<QNAudioVod_listModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    fill(m_model->pic, m_model->name, m_model->times, m_model->plays, m_model->likes, m_model->comments,
         m_model->isPraise);
}

void QNAudioVod_listCell::praiseAction()
{
    if (!m_model || !QNUserTool::isLogin())
        return;
    // The count is kept as text, so it is parsed, raised by one and turned back: "12" becomes
    // "13".
    m_model->likes = QString::number(QNJsonText(m_model->likes).integerValue() + 1);
    m_model->isPraise = true;
    praised(m_model->likes, m_model->ID);
}

void QNAudioVod_listCell::layoutSubviews()
{
    QNAudioVodRowCell::layoutSubviews();
    if (!m_model)
        return;
    layoutCommon(20, 10);
    const double W = platform::Screen::mainScreen().width();
    const double x = platform::ViewFrame::frame(nameLabel()).left();
    const double y = 15 + pictureSide() - 14;
    platform::ViewFrame::setFrame(playCountBtn(), QRectF(x, y, 62, 14));
    // On a 320-point screen the praise count spans 180 to 242 and the comment count 252 to 314.
    const QRectF praise(W - 140, y, 62, 14);
    platform::ViewFrame::setFrame(zanBtn(), praise);
    platform::ViewFrame::setFrame(commentBtn(), QRectF(praise.right() + 10, y, 62, 14));
}
