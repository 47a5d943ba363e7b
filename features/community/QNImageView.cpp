/*
 * Builds a fixed-size slot from two children, a picture and a delete button, and derives its own
 * size from their images. Both accessors create their child on first use and return the same one
 * afterwards, so the constructor calls them as much for that side effect as for the result. A
 * click on the button ends in delImageView(), which passes the slot to the observer and removes
 * nothing itself.
 */
#include "features/community/QNImageView.h"

#include "base/QNImageExtension.h"
#include "base/QNViewExtension.h"

QNImageView::QNImageView(QWidget* parent)
    : QWidget(parent)
{
    const QSizeF placeholder = imageView()->image().deviceIndependentSize();
    // Must run before the resize: it fills m_delBtnSize, which is an invalid -1 by -1 until then.
    delBtn();
    // With a 70x70 picture and a 20x20 button the slot is 87x80; setupView() then puts the picture
    // at y 10 and the button at x 87 - 30 = 57, so it sticks out 7 past the picture's right edge.
    resize(QSizeF(placeholder.width() + 17, m_delBtnSize.height() / 2 + placeholder.height()).toSize());
    setupView();
}

platform::ImageView* QNImageView::imageView()
{
    if (!m_imageView) {
        auto* view =
            new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("common_icon_add_pressed")), this);
        view->setContentMode(platform::ImageView::ContentMode::AspectFill);
        m_imageView = view;
    }
    return m_imageView;
}

platform::Button* QNImageView::delBtn()
{
    if (!m_delBtn) {
        auto* button = new platform::Button(this);
        button->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_delete_normal")));
        button->setBackgroundImage(QNImageExtension::imageWithName(QStringLiteral("common_icon_delete_presses")),
                                   platform::ControlState::Highlighted);
        m_delBtnSize = button->backgroundImage().deviceIndependentSize();
        m_imageSize = QNImageExtension::imageWithName(QStringLiteral("common_icon_add_normal")).deviceIndependentSize();
        connect(button, &platform::Button::clicked, this, &QNImageView::delImageView);
        m_delBtn = button;
    }
    return m_delBtn;
}

void QNImageView::setupView()
{
    QNViewExtension::setFrame(imageView(), QRectF(QPointF(0, m_delBtnSize.height() / 2), m_imageSize));
    QNViewExtension::setFrame(delBtn(), QRectF(QPointF(width() - 1.5 * m_delBtnSize.width(), 0), m_delBtnSize));
    delBtn()->raise();
}

void QNImageView::delImageView()
{
    if (QNImageViewDelegate* observer = delegate())
        observer->deleteImageWithView(this);
}
