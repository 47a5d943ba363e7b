#pragma once

#include "features/surveys/QNInvestigationVoteCellsDelegate.h"
#include "platform/Button.h"
#include "platform/TableViewCell.h"
#include "services/station/QNInvestigationVoteModel.h"

#include <QPointer>

// The vote button under the options: "投票", darker while pressed, hidden once the survey has
// ended; a tap tells the page.
class QNInvestigationVoteBtnCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNInvestigationVoteBtnCell");

    explicit QNInvestigationVoteBtnCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                        QWidget* parent = nullptr);

    void setContent(const QNInvestigationVoteModel& survey);
    QNInvestigationVoteCellsDelegate* delegate() const { return m_delegate; }
    void setDelegate(QNInvestigationVoteCellsDelegate* delegate) { m_delegate = delegate; }
    platform::Button* voteButton() const { return m_button; }

    static double heightWithContent() { return 74; }

protected:
    void layoutSubviews() override;

private:
    bool m_ended = false;
    QNInvestigationVoteCellsDelegate* m_delegate = nullptr;
    QPointer<platform::Button> m_button;
};
