/*
 * Fills a video row from a search model and handles its praise tap. The row shares the model with
 * whoever set it, so a praise written there is still shown when the row is filled again.
 */
#include "features/video/QNVideoSearchCell.h"

#include "platform/TableView.h"
#include "services/station/QNJsonText.h"

QNVideoSearchCell::QNVideoSearchCell(QWidget* parent)
    : QNVideoListCell(SearchReuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::Default);
}

QNVideoSearchCell* QNVideoSearchCell::cellWithTableView(platform::TableView* tableView)
{
    auto* cell = tableView
        ? qobject_cast<QNVideoSearchCell*>(tableView->dequeueReusableCellWithIdentifier(SearchReuseIdentifier))
        : nullptr;
    return cell ? cell : new QNVideoSearchCell;
}

void QNVideoSearchCell::setModel(std::shared_ptr<QNVideoSearchVodModel> model)
{
    if (!model)
        return;
    m_model = std::move(model);
    showContent(m_model->pic, m_model->name, m_model->time, m_model->plays, m_model->likes, m_model->comments,
                m_model->isPraise);
}

void QNVideoSearchCell::praiseAction()
{
    if (!m_model)
        return;
    // The count is kept as text, so it is read as a number, raised and written back: "9" becomes
    // "10".
    m_model->likes = QString::number(QNJsonText(m_model->likes).integerValue() + 1);
    m_model->isPraise = true;
    showPraised(m_model->likes);
    like(m_model->video_id);
}
