#pragma once

#include "features/audio/QNAudioVodRowCell.h"
#include "services/station/QNAudioSearch_vodModel.h"

#include <memory>

// A result row of the audio search: picture, name, time, play, praise and comment counts. Its
// praise needs no login and counts every tap, each sending another like.
class QNAudioSearch_vodCell : public QNAudioVodRowCell {
    Q_OBJECT
public:
    using QNAudioVodRowCell::QNAudioVodRowCell;

    // A waiting cell of the table ("audioListCellID"), or a new one.
    static QNAudioSearch_vodCell* cellWithTableView(platform::TableView* tableView);
    // 0 without a result; else the picture's side + 25 (111 on a 320-point screen).
    static double heightWithContent(const QNAudioSearch_vodModel* model);

    std::shared_ptr<QNAudioSearch_vodModel> model() const { return m_model; }
    // Ignored without a result; else keeps it (shared with the page) and fills the sub-views.
    void setModel(std::shared_ptr<QNAudioSearch_vodModel> model);

    void praiseAction() override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNAudioSearch_vodModel> m_model;
};
