/*
 * Shows one photo comment as author, time, wrapped text and a bottom rule, adding a delete button
 * when the comment belongs to the logged-in user. Configuring a row stores the comment, fills the
 * labels and then positions them, since the text's height depends on its content and on ownership.
 * A tap on delete opens a question, and only its confirmation reaches the delegate; the cell
 * removes nothing itself. The static-style height calculation has to stay in step with the layout.
 */
#include "features/photos/ZRRarUzudOvoCommentTableViewCell.h"

#include "base/GWImageService.h"
#include "features/photos/ZRRarUzudOvoNewTableViewCell.h"
#include "features/photos/ZRRarUzudOvoRequestFields.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/ViewColors.h"

#include <QLabel>

namespace ZRRarUzudOvoCommentCellLook {

const QColor AuthorColor(120, 120, 120);
const QColor LightText(181, 181, 181);
const QColor RuleColor(212, 224, 233);

// The text's width: own comments leave room for the delete button.
double contextWidth(bool own)
{
    // At screen width 375 this gives 322 for an own comment and 347 for another's. The own text
    // then ends at x 336, clear of the button at 350.
    return platform::Screen::mainScreen().width() - (own ? 53 : 28);
}

} // namespace ZRRarUzudOvoCommentCellLook

ZRRarUzudOvoCommentTableViewCell::ZRRarUzudOvoCommentTableViewCell(Style style, const QString& reuseIdentifier,
                                                                   QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    using namespace ZRRarUzudOvoCommentCellLook;
    setShowsSeparator(false);
    setSelectionStyle(SelectionStyle::None);
    QWidget* content = contentView();
    m_tellPhoneNumLabel =
        ZRRarUzudOvoNewTableViewCell::createLabelWithTextColor(content, AuthorColor, 16, Qt::AlignLeft);
    m_timeLabel = ZRRarUzudOvoNewTableViewCell::createLabelWithTextColor(content, LightText, 11, Qt::AlignRight);
    m_contextLabel = ZRRarUzudOvoNewTableViewCell::createLabelWithTextColor(content, LightText, 12, Qt::AlignLeft);
    m_contextLabel->setWordWrap(true);
    // Replaces the alignment given to the helper, so that wrapped text starts at the top of its
    // frame.
    m_contextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lineLabel = new QLabel(content);
    platform::ViewColors::setBackgroundColor(m_lineLabel, RuleColor);
}

bool ZRRarUzudOvoCommentTableViewCell::isOwnComment(const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
{
    const QString mobile = ZRRarUzudOvoRequestFields::loggedInMobile();
    // The empty check matters: without a login, a comment whose trueMobile is empty would
    // otherwise count as the user's own. The match uses trueMobile, while the row displays mobile.
    return !mobile.isEmpty() && commentInfo.trueMobile == mobile;
}

void ZRRarUzudOvoCommentTableViewCell::configureForPhotoInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
{
    // Kept for the delete confirmation, which arrives later and has only the alert to go by.
    m_commentInfo = commentInfo;
    m_tellPhoneNumLabel->setText(isOwnComment(commentInfo) ? QStringLiteral("我") : commentInfo.mobile);
    m_timeLabel->setText(commentInfo.createTime);
    m_contextLabel->setText(commentInfo.content);
    readjustPositionWithCommentInfo(commentInfo);
}

void ZRRarUzudOvoCommentTableViewCell::readjustPositionWithCommentInfo(const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
{
    const double w = platform::Screen::mainScreen().width();
    const bool own = isOwnComment(commentInfo);
    const QRectF author(14, 11, 100, 16);
    m_tellPhoneNumLabel->setGeometry(author.toRect());
    // The author's frame ends at x 114, so the time starts at 122 and at width 375 is 239 wide,
    // ending 14 px from the right edge.
    const double timeX = author.right() + 8;
    m_timeLabel->setGeometry(QRectF(timeX, author.y(), w - 14 - timeX, 16).toRect());
    const double textWidth = ZRRarUzudOvoCommentCellLook::contextWidth(own);
    const double textHeight = ZRRarUzudOvoNewTableViewCell::textHeight(commentInfo.content, textWidth);
    const QRectF text(14, author.bottom() + 8, textWidth, textHeight);
    // Rounded outward so that a fractional text height does not cut off the last line.
    m_contextLabel->setGeometry(text.toAlignedRect());
    if (own) {
        // Made only when a row first needs it, then reused as the row is given other comments.
        platform::Button* button = m_deleteButton ? m_deleteButton.data() : createDeleteButton();
        button->setGeometry(QRectF(w - 25, author.bottom() + 8, 11, 11).toRect());
        // Needed both for a button just added to a visible row and for one hidden by an earlier
        // comment.
        button->show();
    } else if (m_deleteButton) {
        // A reused row may still carry the button from an own comment.
        m_deleteButton->hide();
    }
    // The rule's lower edge is 11 below the text, exactly the row's height: text 15 high runs from
    // 35 to 50, so the rule ends at 61.
    m_lineLabel->setGeometry(QRectF(14, text.bottom() + 11 - 0.5, w - 28, 0.5).toAlignedRect());
}

float ZRRarUzudOvoCommentTableViewCell::cellHeightWithPhotoData(const ZRRarUzudOvoPhotoCommentInfo& commentInfo)
{
    const double width = ZRRarUzudOvoCommentCellLook::contextWidth(isOwnComment(commentInfo));
    return float(ZRRarUzudOvoNewTableViewCell::textHeight(commentInfo.content, width) + 11 + 35);
}

platform::Button* ZRRarUzudOvoCommentTableViewCell::createDeleteButton()
{
    m_deleteButton = new platform::Button(contentView());
    m_deleteButton->setBackgroundColor(Qt::transparent);
    m_deleteButton->setImage(GWImageService::imageNamed(QStringLiteral("rarUzudOvoCommentDeleteButtonNormal")));
    m_deleteButton->setImage(GWImageService::imageNamed(QStringLiteral("rarUzudOvoCommentDeleteButtonSelected")),
                             platform::ControlState::Selected);
    connect(m_deleteButton, &QAbstractButton::clicked, this, [this] { deletebuttonAction(); });
    return m_deleteButton;
}

void ZRRarUzudOvoCommentTableViewCell::deletebuttonAction()
{
    // The cell passes itself as the alert's delegate, so the answer comes back in
    // alertViewClickedButtonAtIndex().
    auto* alert = new platform::AlertView(QStringLiteral("提示"), DeleteQuestion, this, QStringLiteral("取消"),
                                          {QStringLiteral("确定")});
    alert->show();
}

void ZRRarUzudOvoCommentTableViewCell::alertViewClickedButtonAtIndex(platform::AlertView* alertView, int buttonIndex)
{
    // Any button but cancel counts as consent; with the two offered here, that is the confirm
    // button.
    if (buttonIndex == alertView->cancelButtonIndex())
        return;
    if (RarUzudOvoCommentDeleteButtonDelegate* observer = delegate())
        observer->deleteButtonActionWithCommentInfo(m_commentInfo);
}
