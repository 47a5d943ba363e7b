/*
 * Sets up a live television programme's row, which differs from its base class in leaving the
 * separator out, and reuses a waiting row of this type before making one.
 */
#include "features/video/QNVideoProgramListCell.h"

#include "platform/TableView.h"

QNVideoProgramListCell::QNVideoProgramListCell(const QString& reuseIdentifier, QWidget* parent)
    : QNAudioLive_detailCell(Style::Default, reuseIdentifier, parent)
{
    setShowsSeparator(false);
}

QNVideoProgramListCell* QNVideoProgramListCell::cellWithTableView(platform::TableView* tableView)
{
    if (auto* cell =
            qobject_cast<QNVideoProgramListCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNVideoProgramListCell;
}
