#pragma once

class ZRRarUzudOvoPhotoCommentInfo;

// Told by a comment row when the user confirms the deletion of its comment.
class RarUzudOvoCommentDeleteButtonDelegate {
public:
    virtual ~RarUzudOvoCommentDeleteButtonDelegate() = default;
    virtual void deleteButtonActionWithCommentInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
    {
        (void)commentInfo;
    }
};
