#pragma once

class QNInvestigationVoteOptionCell;
class QNInvestigationVoteBtnCell;

// What the vote page's option and button cells tell the page.
class QNInvestigationVoteCellsDelegate {
public:
    virtual ~QNInvestigationVoteCellsDelegate() = default;
    virtual void investigationVoteOptionCell(QNInvestigationVoteOptionCell* cell) { (void)cell; }
    virtual void investigationVoteBtnCell(QNInvestigationVoteBtnCell* cell) { (void)cell; }
};
