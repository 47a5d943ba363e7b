#pragma once

#include "features/community/QNComposePhotosDelegate.h"
#include "features/community/QNImageView.h"
#include "platform/Button.h"
#include "platform/WeakDelegate.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

// The compose page's photo grid: up to three photos in slots side by side, then the add button,
// which goes while three photos are shown and comes back when one is deleted; the slots close up
// after a deletion.
class QNComposePhotosView : public QWidget, public QNImageViewDelegate {
    Q_OBJECT
public:
    static constexpr int MaximumPhotos = 3;

    explicit QNComposePhotosView(QWidget* parent = nullptr);

    QNComposePhotosDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(QNComposePhotosDelegate* delegate) { m_delegate.set(delegate); }

    int i() const { return m_i; }
    void setI(int count) { m_i = count; }
    platform::Button* addBtn() const { return m_addBtn; }
    // The photos, in the order added.
    QList<QImage> images() const { return m_ivArray; }
    QList<QNImageView*> slotViews() const;
    QSizeF imageSize() const { return m_imageSize; }

    void addImage(const QImage& image);
    void deleteImageWithView(QNImageView* view) override;
    void addImagesForCheck();
    void layoutSubviews();

private:
    platform::WeakDelegate<QNComposePhotosDelegate> m_delegate;
    int m_i = 0;
    QPointer<platform::Button> m_addBtn;
    QList<QImage> m_ivArray;
    QList<QPointer<QNImageView>> m_slots; // in the order added, beside m_ivArray
    QSizeF m_imageSize;
};
