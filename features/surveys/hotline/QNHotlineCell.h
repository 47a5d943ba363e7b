#pragma once

#include "features/surveys/hotline/QNHotlineCellDelegate.h"
#include "platform/Button.h"
#include "platform/TableViewCell.h"
#include "services/station/QNHotline.h"

#include <QLabel>
#include <QPointer>
#include <memory>

namespace platform {
class TableView;
}

// One number of the hotline directory: the favourite star at the left, the name, and the number
// at the right; no selection style. The star passes its taps to the delegate.
class QNHotlineCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("hotlineCellID");

    explicit QNHotlineCell(Style style = Style::Subtitle, const QString& reuseIdentifier = ReuseIdentifier,
                           QWidget* parent = nullptr);

    // A waiting row of the table, or a new one.
    static QNHotlineCell* cellWithTableView(platform::TableView* tableView);

    std::shared_ptr<QNHotline> hotline() const { return m_hotline; }
    void setHotline(const std::shared_ptr<QNHotline>& hotline);
    QNHotlineCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(QNHotlineCellDelegate* delegate) { m_delegate = delegate; }

    platform::Button* collectBtn() const { return m_collectBtn; }
    QLabel* nameLabel() const { return m_nameLabel; }
    QLabel* telLabel() const { return m_telLabel; }

    // A favourite is a status that reads as the number 0; empty, NULL or any other value is not.
    static bool isFavourite(const QVariant& status);
    // The star's image name for a favourite state.
    static QString starImageName(const QVariant& status);
    // The hotline tables' separators: (W − W × 296 / 320) / 2 in from both sides.
    static void setSeparatorsOf(platform::TableView* tableView);

    void collectBtnClick();

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<QNHotline> m_hotline;
    QNHotlineCellDelegate* m_delegate = nullptr;
    QPointer<platform::Button> m_collectBtn;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_telLabel;
};
