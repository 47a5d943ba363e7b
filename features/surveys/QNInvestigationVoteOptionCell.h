#pragma once

#include "features/surveys/QNInvestigationVoteCellsDelegate.h"
#include "features/surveys/QNLineSpacedLabel.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"
#include "services/station/QNInvestigationVoteItemModel.h"

#include <QLabel>
#include <QPointer>
#include <optional>

namespace platform {
class TableView;
}

// One option of the vote page: a tap area, the circle (single choice) or square (multiple
// choice) marker and the wording; in results mode a coloured bar for the option's share and the
// percentage. While the user default "QNInvestigationVoteOptionCell" is on, the option slides in
// from the right after tag × 0.2 s and its bar grows 0.3 s later, at most once in the cell's life
// (twice on screens 414 points wide or wider).
class QNInvestigationVoteOptionCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNInvestigationVoteOptionCell");
    static inline const QString AnimationDefault = QStringLiteral("QNInvestigationVoteOptionCell");

    explicit QNInvestigationVoteOptionCell(Style style = Style::Default,
                                           const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    const std::optional<QNInvestigationVoteItemModel>& content() const { return m_content; }
    void setContent(const QNInvestigationVoteItemModel& option);
    QNInvestigationVoteCellsDelegate* delegate() const { return m_delegate; }
    void setDelegate(QNInvestigationVoteCellsDelegate* delegate) { m_delegate = delegate; }
    int isAnimation() const { return m_isAnimation; }

    platform::Button* tapArea() const { return m_tapArea; }
    QNLineSpacedLabel* customLabel() const { return m_customLabel; }
    platform::ImageView* circleMarker() const { return m_circle; }
    platform::Button* squareMarker() const { return m_square; }
    QWidget* barView() const { return m_bar; }
    QLabel* percentLabel() const { return m_percentLabel; }

    // The row height for an option (0 without one).
    static double heightWithContent(const std::optional<QNInvestigationVoteItemModel>& option);
    // The bar colour of an option's position: eight colours in turn.
    static QColor barColor(int tag);
    // The bar's final width for a share in per cent and the wording's width.
    static double barWidth(double percent, double wordingWidth);

    // Lays the option out now (otherwise once per turn of the event loop after a change).
    void layoutNow();

protected:
    void layoutSubviews() override;

private:
    void scheduleLayout();
    void animateIn(const QRect& barFrame);

    std::optional<QNInvestigationVoteItemModel> m_content;
    QNInvestigationVoteCellsDelegate* m_delegate = nullptr;
    int m_isAnimation = 0;
    bool m_layoutScheduled = false;
    bool m_animating = false;
    QPointer<platform::Button> m_tapArea;
    QPointer<QNLineSpacedLabel> m_customLabel;
    QPointer<platform::ImageView> m_circle;
    QPointer<platform::Button> m_square;
    QPointer<QWidget> m_bar;
    QPointer<QLabel> m_percentLabel;
};
