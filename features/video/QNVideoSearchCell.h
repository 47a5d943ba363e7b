#pragma once

#include "features/video/QNVideoListCell.h"
#include "services/station/QNVideoSearchVodModel.h"

#include <memory>

namespace platform {
class TableView;
}

// A search result, drawn as a video row; anybody may praise it (nobody's id when logged out),
// and every tap praises again.
class QNVideoSearchCell : public QNVideoListCell {
    Q_OBJECT
public:
    static inline const QString SearchReuseIdentifier = QStringLiteral("QNVideoSearchCell");

    explicit QNVideoSearchCell(QWidget* parent = nullptr);
    static QNVideoSearchCell* cellWithTableView(platform::TableView* tableView);
    static double heightWithContent(const QNVideoSearchVodModel* model) { return model ? RowHeight : 0; }

    std::shared_ptr<QNVideoSearchVodModel> model() const { return m_model; }
    void setModel(std::shared_ptr<QNVideoSearchVodModel> model);
    void praiseAction() override;

protected:
    bool hasContent() const override { return m_model != nullptr; }

private:
    std::shared_ptr<QNVideoSearchVodModel> m_model;
};
