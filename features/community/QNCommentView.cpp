/*
 * Builds a comment panel in code and sizes it from the main screen's width. The constructor makes
 * the cancel button, confirm button, title and text view, wires their signals, and lays them out
 * last. Typing switches the confirm button on and off, and a click on either button is passed to
 * the delegate, if one is set. The panel keeps no copy of the text: it is read from the text view
 * at the moment of the confirm click.
 */
#include "features/community/QNCommentView.h"

#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "base/QNTextView.h"
#include "base/QNViewExtension.h"
#include "platform/Button.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QLabel>
#include <QScrollBar>

QNCommentView::QNCommentView(QWidget* parent)
    : QWidget(parent)
{
    platform::ViewColors::setBackgroundColor(this, QNColorTools::colorWithHexString(QStringLiteral("#fbfbfb")));

    auto* cancel = new platform::Button(this);
    cancel->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_cancel_normal")));
    cancel->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_cancel_pressed")),
                               platform::ControlState::Highlighted);
    // The delegate is looked up at click time, so it can be set or cleared after construction;
    // without one the click does nothing.
    connect(cancel, &platform::Button::clicked, this, [this] {
        if (QNCommentViewDelegate* host = delegate())
            host->cancelComment();
    });
    m_cancelBtn = cancel;

    auto* compose = new platform::Button(this);
    compose->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_confirm_normal")));
    compose->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_confirm_pressed")),
                                platform::ControlState::Highlighted);
    compose->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_confirm_unpressed")),
                                platform::ControlState::Disabled);
    // The text view starts empty and no textChanged has come yet, so the disabled state has to be
    // set by hand here.
    compose->setEnabled(false);
    connect(compose, &platform::Button::clicked, this, [this] {
        if (QNCommentViewDelegate* host = delegate())
            host->composeCommentWithContent(m_textView->text());
    });
    m_composeBtn = compose;

    auto* title = new QLabel(QStringLiteral("写评论"), this);
    title->setFont(platform::systemFont(18));
    platform::ViewColors::setTextColor(title, QNColorTools::colorWithHexString(QStringLiteral("#111111")));
    m_titleLabel = title;

    auto* text = new QNTextView(this);
    text->setLayerStyle({2, 0.5, QNColorTools::colorWithHexString(QStringLiteral("#c4c4c4")),
                         QNColorTools::colorWithHexString(QStringLiteral("#ffffff")),
                         QNColorTools::colorWithHexString(QStringLiteral("#111111")), true});
    connect(text, &QPlainTextEdit::textChanged, this, &QNCommentView::textViewDidChange);
    connect(text->verticalScrollBar(), &QScrollBar::sliderPressed, this, &QNCommentView::scrollViewWillBeginDragging);
    m_textView = text;

    // The layout reads both buttons' images and the title's text, so it must run after all four
    // sub-views exist.
    layoutSubviews();
}

void QNCommentView::layoutSubviews()
{
    const double W = platform::Screen::mainScreen().width();
    // The button takes the size of its background image, so replacing the image needs another
    // layout pass.
    const QSizeF cancelSize = m_cancelBtn->backgroundImage().deviceIndependentSize();
    QNViewExtension::setFrame(m_cancelBtn, QRectF(QPointF(15, 15), cancelSize));
    const QSizeF confirmSize = m_composeBtn->backgroundImage().deviceIndependentSize();
    QNViewExtension::setFrame(m_composeBtn, QRectF(QPointF(W - 15 - confirmSize.width(), 15), confirmSize));
    // The 18 must match the title's font size set in the constructor, or the measured width no
    // longer fits the text and the centring is off.
    const double titleWidth = QNStringTools::sizeWithBigSmall(m_titleLabel->text(), 18).width();
    QNViewExtension::setFrame(m_titleLabel, QRectF((W - titleWidth) / 2, 0, titleWidth, 50));
    // The text area keeps a 306:89 shape: at W = 320 it is 306 wide and 89 high, which makes the
    // panel 50 + 89 + 15 = 154 high.
    const QRectF textFrame(7, 50, W - 14, (W - 14) / 306 * 89);
    QNViewExtension::setFrame(m_textView, textFrame);
    QNViewExtension::setHeight(this, textFrame.bottom() + 15);
}

void QNCommentView::textViewDidChange()
{
    m_composeBtn->setEnabled(!m_textView->text().isEmpty());
}

void QNCommentView::scrollViewWillBeginDragging()
{
    platform::KeyboardNotifier::endEditing(this);
}
