#pragma once

#include "features/surveys/QNInvestigationVoteControl.h"
#include "platform/Button.h"
#include "platform/TableViewCell.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

// What the inline vote cell tells its page: the ticked options' ids joined by ",".
class QNInvestigationVoteCellDelegate {
public:
    virtual ~QNInvestigationVoteCellDelegate() = default;
    virtual void investigationVoteCell(const QString& optionIds) { (void)optionIds; }
};

// All options of a survey in one cell: its description, one control per option (60 high, 66
// apart) and, while "has_res" reads 1, the vote button. A single choice unticks the other
// controls of this cell only.
class QNInvestigationVoteCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNInvestigationVoteCell");

    explicit QNInvestigationVoteCell(Style style = Style::Default, const QString& reuseIdentifier = ReuseIdentifier,
                                     QWidget* parent = nullptr);

    const QJsonObject& data() const { return m_data; }
    void setData(const QJsonObject& data);
    QNInvestigationVoteCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(QNInvestigationVoteCellDelegate* delegate) { m_delegate = delegate; }
    QList<QNInvestigationVoteControl*> voteArray() const;
    platform::Button* voteButton() const { return m_voteButton; }

    static double heightWithContent(const QJsonObject& data);
    // "has_res" or "type" read as an integer (0 when missing or not a number).
    static int code(const QJsonObject& data, QLatin1String key);
    void voteSubmit();

protected:
    void layoutSubviews() override;

private:
    void singleChosen(QNInvestigationVoteControl* chosen);

    QJsonObject m_data;
    QNInvestigationVoteCellDelegate* m_delegate = nullptr;
    QList<QPointer<QNInvestigationVoteControl>> m_voteArray;
    QPointer<platform::Button> m_voteButton;
};
