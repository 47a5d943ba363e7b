#pragma once

#include "features/surveys/QNProgressView.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

// One option of the inline vote cell: a circle (single choice) or square (multiple choice)
// marker, the wording and, in results mode, a coloured bar for its share. A tap ticks or unticks
// it; in a single-choice survey the cell then unticks the other options of the same cell.
class QNInvestigationVoteControl : public QAbstractButton {
    Q_OBJECT
public:
    explicit QNInvestigationVoteControl(QWidget* parent = nullptr);

    int has_res = 0;
    QString item_id;
    QString item_content;
    QString res_o;
    int type = 0;
    bool isSelect = false;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QNProgressView* progressView() const { return m_progressView; }
    QWidget* marker() const { return m_marker; }
    QLabel* wordingLabel() const { return m_wording; }

    // The tap: nothing in results mode; otherwise flips the tick and, for a single choice,
    // reports singleChosen.
    void clickedControl();
    // Unticks it (another option of the same cell was chosen).
    void untick();
    // Builds the parts for the current values and width.
    void layoutControl();

signals:
    void singleChosen(QNInvestigationVoteControl* control);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* circle();
    QWidget* square();

    int m_tag = 0;
    QPointer<QWidget> m_marker;
    QPointer<QLabel> m_wording;
    QPointer<QNProgressView> m_progressView;
};
