#pragma once

#include "features/community/QNImageViewDelegate.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/WeakDelegate.h"

#include <QPointer>
#include <QSizeF>
#include <QWidget>

// One photo slot of the compose page: the photo (in the size of the add picture) with a delete
// button over its top-right corner, which asks the observer to delete the slot.
class QNImageView : public QWidget {
    Q_OBJECT
public:
    explicit QNImageView(QWidget* parent = nullptr);

    QNImageViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNImageViewDelegate* delegate) { m_delegate.set(delegate); }

    platform::ImageView* imageView();
    platform::Button* delBtn();
    QSizeF imageSize() const { return m_imageSize; }
    QSizeF delBtnSize() const { return m_delBtnSize; }

    void delImageView();

private:
    void setupView();

    platform::WeakDelegate<QNImageViewDelegate> m_delegate;
    QPointer<platform::ImageView> m_imageView;
    QPointer<platform::Button> m_delBtn;
    QSizeF m_imageSize;
    QSizeF m_delBtnSize;
};
