/*
 * Lays out an input field and a comment-count button on a bar that paints its own background and
 * thin frame. Both children are made on first use by their accessors, and the constructor calls
 * these at once so the bar starts complete. The field takes its width from the button, so asking
 * for the field also creates the button. The count has no variable of its own: it lives in the
 * button's title, written by setCommentBtnTitle and parsed back by getCommNumForCommentBtn. Taps
 * on the button go to the delegate, if one is set.
 */
#include "features/community/QNCommentBarView.h"

#include "base/ConfigValue.h"
#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "base/QNNoHighlightButton.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/TextField.h"

#include <QPainter>

QNCommentBarView::QNCommentBarView(const QRect& frame, QWidget* parent)
    : QWidget(parent)
{
    setGeometry(frame);
    // The text field, then the count button: the field's width depends on the button's.
    commBtn();
    inputTextField();
    m_commBtn->raise();
}

QNNoHighlightButton* QNCommentBarView::commBtn()
{
    // The pointer turns null if the button is destroyed, in which case the next call builds and
    // wires a new one.
    if (!m_commBtn) {
        const int W = platform::Screen::mainScreen().width();
        auto* button = new QNNoHighlightButton(this);
        button->setGeometry(W - 61, 10, 61, 25);
        button->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_comment_normal")));
        button->setImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_comment_pressed")),
                         platform::ControlState::Highlighted);
        button->setTitleColor(QNColorTools::colorWithHexString(QStringLiteral("#999999")));
        button->setTitleFont(platform::systemFont(14));
        button->setTitleEdgeInsets({0, 6, 0, 0});
        button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
        connect(button, &platform::Button::clicked, this, [this] {
            if (QNCommentBarViewDelegate* host = delegate())
                host->clickCommentBtnJumpToAllComment();
        });
        m_commBtn = button;
    }
    return m_commBtn;
}

platform::TextField* QNCommentBarView::inputTextField()
{
    if (!m_inputTextField) {
        const int W = platform::Screen::mainScreen().width();
        auto* field = new platform::TextField(this);
        // On a screen 375 wide the field gets 375 - 61 - 7 - 18 = 289, so it ends at 296 and
        // leaves 18 points before the button at 314.
        field->setGeometry(QRect(7, 8, W - commBtn()->width() - 7 - 18, 30)); // y 7.5
        field->setLayerStyle({2, 0.5, QNColorTools::colorWithHexString(QStringLiteral("#c4c4c4")),
                              QNColorTools::colorWithHexString(QStringLiteral("#ffffff")), QColor(), true});
        field->setPlaceholder(QStringLiteral("评论"));
        field->setFont(platform::systemFont(13));
        field->setClearButtonEnabled(true);
        // The left view: the edit picture centred in its width + 14, always shown.
        const QImage edit = QNImageExtension::imageWithName(QStringLiteral("common_icon_edit"));
        // A picture 16 points wide gets a 30-point area, 7 free on each side.
        const int leftWidth = int(edit.deviceIndependentSize().width()) + 14;
        auto* left = new platform::ImageView(edit, field);
        left->setContentMode(platform::ImageView::ContentMode::Center);
        left->setGeometry(0, 0, leftWidth, field->height());
        // Lets a click on the picture reach the field beneath and focus it.
        left->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Starts the typed text after the picture; otherwise the two would overlap.
        field->setTextMargins(leftWidth, 0, 0, 0);
        m_inputTextField = field;
    }
    return m_inputTextField;
}

void QNCommentBarView::setCommentBtnTitle(const QString& title)
{
    commBtn()->setTitle(title);
}

int QNCommentBarView::getCommNumForCommentBtn() const
{
    // Being const, this reads the member and does not call commBtn(), which could create the
    // button; a missing button counts as 0.
    return m_commBtn ? ConfigValue::intValue(m_commBtn->title()) : 0;
}

void QNCommentBarView::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), QNColorTools::colorWithHexString(QStringLiteral("#fbfbfb")));
    painter.setPen(QPen(QNColorTools::colorWithHexString(QStringLiteral("#b2b2b2")), 0.5));
    painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}
