#pragma once

#include <QString>

// The host of a comment input panel.
class QNCommentViewDelegate {
public:
    virtual ~QNCommentViewDelegate() = default;
    virtual void cancelComment() {}
    // The confirm button was tapped with the text typed.
    virtual void composeCommentWithContent(const QString& content) { (void)content; }
};
