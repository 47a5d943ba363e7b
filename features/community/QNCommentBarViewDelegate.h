#pragma once

// The host of a comment bar.
class QNCommentBarViewDelegate {
public:
    virtual ~QNCommentBarViewDelegate() = default;
    // The count button was tapped.
    virtual void clickCommentBtnJumpToAllComment() {}
};
