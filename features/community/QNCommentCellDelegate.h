#pragma once

#include <QString>

// The observer of a comment row (the list's page, which sends the requests) and of the row's
// content view (the row, which passes both on unchanged).
class QNCommentCellDelegate {
public:
    virtual ~QNCommentCellDelegate() = default;
    virtual void praiseSuccessCommentId(const QString& commentId) { (void)commentId; }
    // The reason chosen in the report dialog (empty when none was chosen) and the comment's id.
    virtual void reportSuccess(const QString& reason, const QString& commentId)
    {
        (void)reason;
        (void)commentId;
    }
};
