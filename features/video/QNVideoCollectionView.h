#pragma once

#include "platform/Control.h"
#include "platform/ImageView.h"

#include <QLabel>
#include <QPointer>

// A tile of the video favourites: the picture (a group's in a stack frame), the name below and,
// in edit mode, a check mark at the top right. Grey while pressed.
class QNVideoCollectionView : public platform::Control {
    Q_OBJECT
public:
    explicit QNVideoCollectionView(QWidget* parent = nullptr);

    platform::ImageView* backgroundImageView() const { return m_background; }
    platform::ImageView* imageView() const { return m_imageView; }
    QLabel* label() const { return m_label; }
    platform::ImageView* imageView2() const { return m_imageView2; }
    bool isGroup() const { return m_isGroup; }
    void setIsGroup(bool isGroup);

protected:
    void layoutSubviews() override;

private:
    QPointer<platform::ImageView> m_background;
    QPointer<platform::ImageView> m_imageView;
    QPointer<QLabel> m_label;
    QPointer<platform::ImageView> m_imageView2;
    bool m_isGroup = false;
};
