#pragma once

#include "features/audio/QNAudioVodRowCell.h"
#include "services/station/QNAudioVod_listModel.h"

#include <memory>

// A programme row of a group's on-demand list: picture, name, running time, play, praise and
// comment counts. Its praise works only while a user is logged in and counts every tap.
class QNAudioVod_listCell : public QNAudioVodRowCell {
    Q_OBJECT
public:
    using QNAudioVodRowCell::QNAudioVodRowCell;

    // A waiting cell of the table ("audioListCellID"), or a new one.
    static QNAudioVod_listCell* cellWithTableView(platform::TableView* tableView);
    // 0 without an entry; else the row height (111 on a 320-point screen).
    static double heightWithContent(const QNAudioVod_listModel* model);

    std::shared_ptr<QNAudioVod_listModel> model() const { return m_model; }
    // Ignored without an entry; else keeps it (shared with the list) and fills the sub-views.
    void setModel(std::shared_ptr<QNAudioVod_listModel> model);

    void praiseAction() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNAudioVod_listModel> m_model;
};
