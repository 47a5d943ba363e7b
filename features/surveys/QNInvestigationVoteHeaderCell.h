/*
 * Declares a table cell that shows one survey and lays itself out from its own copy of it. The row
 * height is asked of the class, not of a cell, so a table can size the row before any cell is
 * filled.
 */
#pragma once

#include "features/surveys/QNLineSpacedLabel.h"
#include "platform/ImageView.h"
#include "platform/TableViewCell.h"
#include "services/station/QNInvestigationVoteModel.h"

#include <QLabel>
#include <QPointer>
#include <optional>

// The head of the vote page: the survey's picture with its state and title over it, its kind,
// source and voter count, a rule, and its description.
class QNInvestigationVoteHeaderCell : public platform::TableViewCell {
    Q_OBJECT
public:
    static inline const QString ReuseIdentifier = QStringLiteral("QNInvestigationVoteHeaderCell");

    explicit QNInvestigationVoteHeaderCell(Style style = Style::Default,
                                           const QString& reuseIdentifier = ReuseIdentifier, QWidget* parent = nullptr);

    void setContent(const QNInvestigationVoteModel& survey);
    // Must stay in step with the distances used in layoutSubviews; gives 0 when there is no survey
    // yet.
    static double heightWithContent(const std::optional<QNInvestigationVoteModel>& survey);

    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* kindLabel() const { return m_kindLabel; }
    QLabel* voterLabel() const { return m_voterLabel; }
    QLabel* sourceLabel() const { return m_sourceLabel; }
    QNLineSpacedLabel* descriptionLabel() const { return m_description; }

protected:
    void layoutSubviews() override;

private:
    // Empty until the first setContent; layoutSubviews places nothing while it is empty.
    std::optional<QNInvestigationVoteModel> m_survey;
    // The widgets are children of the content view, which owns and deletes them; the QPointers
    // only watch them and turn null when they go.
    QPointer<platform::ImageView> m_picture;
    QPointer<QLabel> m_statusLabel;
    QPointer<QLabel> m_titleLabel;
    QPointer<QLabel> m_kindLabel;
    QPointer<QLabel> m_voterLabel;
    QPointer<QLabel> m_sourceLabel;
    QPointer<QWidget> m_line;
    QPointer<QNLineSpacedLabel> m_description;
};
