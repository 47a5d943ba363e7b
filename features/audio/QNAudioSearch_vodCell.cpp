/*
 * Fills a search result row from a shared model and places its three counters. setModel keeps the
 * model and hands its fields to fill; praiseAction writes the new count into that same model, so
 * its other holders see it too.
 */
#include "features/audio/QNAudioSearch_vodCell.h"

#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/ViewFrame.h"
#include "services/station/QNJsonText.h"

QNAudioSearch_vodCell* QNAudioSearch_vodCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell =
            qobject_cast<QNAudioSearch_vodCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNAudioSearch_vodCell(Style::Subtitle, ReuseIdentifier);
}

double QNAudioSearch_vodCell::heightWithContent(const QNAudioSearch_vodModel* model)
{
    return model ? rowHeight() : 0;
}

void QNAudioSearch_vodCell::setModel(std::shared_ptr<QNAudioSearch_vodModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    fill(m_model->pic, m_model->name, m_model->time, m_model->plays, m_model->likes, m_model->comments,
         m_model->isPraise);
}

void QNAudioSearch_vodCell::praiseAction()
{
    if (!m_model)
        return;
    // The count is kept as text, so it is parsed, raised and written back: "12" becomes "13".
    m_model->likes = QString::number(QNJsonText(m_model->likes).integerValue() + 1);
    m_model->isPraise = true;
    praised(m_model->likes, m_model->ID);
}

void QNAudioSearch_vodCell::layoutSubviews()
{
    QNAudioVodRowCell::layoutSubviews();
    if (!m_model)
        return;
    // Has to run before the name label's frame is read below, as the play counter lines up with
    // its left edge.
    layoutCommon(10, 0);
    const double W = platform::Screen::mainScreen().width();
    const double x = platform::ViewFrame::frame(nameLabel()).left();
    // The 14-point counters end 15 points plus the picture's side from the top: a side of 80 gives
    // y 81 and a bottom of 95.
    const double y = 15 + pictureSide() - 14;
    const double i = zanBtn()->currentImage().deviceIndependentSize().width();
    platform::ViewFrame::setFrame(playCountBtn(), QRectF(x, y, i + 47, 14));
    platform::ViewFrame::setFrame(zanBtn(), QRectF(W - 100 - 10 - i, y, i + 47, 14));
    // The icon's width cancels out: this button ends at the screen's right edge and the like
    // button 63 points before it.
    platform::ViewFrame::setFrame(commentBtn(), QRectF(W - 42 - i, y, i + 42, 14));
}
