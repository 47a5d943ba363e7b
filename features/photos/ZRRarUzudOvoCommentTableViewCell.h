#pragma once

#include "features/photos/RarUzudOvoCommentDeleteButtonDelegate.h"
#include "platform/AlertViewDelegate.h"
#include "platform/TableViewCell.h"
#include "platform/WeakDelegate.h"
#include "services/platformserver/ZRRarUzudOvoPhotoCommentInfo.h"

#include <QPointer>

class QLabel;

namespace platform {
class Button;
}

// The row of one photo comment: the author ("我" for the user's own), the time, the text and,
// on the user's own comments, a delete button that asks before telling the delegate.
class ZRRarUzudOvoCommentTableViewCell : public platform::TableViewCell, public platform::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString CellIdentifier = QStringLiteral("RarUzudOvoCommentListTableViewCellIdentifier");
    static inline const QString DeleteQuestion = QStringLiteral("确定删除评论？");

    Q_INVOKABLE explicit ZRRarUzudOvoCommentTableViewCell(Style style = Style::Default,
                                                          const QString& reuseIdentifier = CellIdentifier,
                                                          QWidget* parent = nullptr);

    RarUzudOvoCommentDeleteButtonDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(RarUzudOvoCommentDeleteButtonDelegate* delegate) { m_delegate.set(delegate); }
    const ZRRarUzudOvoPhotoCommentInfo& commentInfo() const { return m_commentInfo; }

    void configureForPhotoInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo);
    void readjustPositionWithCommentInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo);
    // The row height on the current screen: the text's height in 12-pixel type + 11 + 35.
    static float cellHeightWithPhotoData(const ZRRarUzudOvoPhotoCommentInfo& commentInfo);
    // A comment is the user's own only while a user with a mobile number is logged in.
    static bool isOwnComment(const ZRRarUzudOvoPhotoCommentInfo& commentInfo);

    void deletebuttonAction();
    void alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex) override;

    QLabel* tellPhoneNumLabel() const { return m_tellPhoneNumLabel; }
    QLabel* timeLabel() const { return m_timeLabel; }
    QLabel* contextLabel() const { return m_contextLabel; }
    // Null until the first own comment.
    platform::Button* deleteButton() const { return m_deleteButton; }

private:
    platform::Button* createDeleteButton();

    platform::WeakDelegate<RarUzudOvoCommentDeleteButtonDelegate> m_delegate;
    ZRRarUzudOvoPhotoCommentInfo m_commentInfo;
    QLabel* m_tellPhoneNumLabel = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_contextLabel = nullptr;
    QLabel* m_lineLabel = nullptr;
    QPointer<platform::Button> m_deleteButton;
};
