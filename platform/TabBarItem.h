#pragma once

#include "platform/ControlState.h"
#include "platform/TextAttributes.h"

#include <QHash>
#include <QImage>
#include <QObject>

namespace platform {

// A tab's item: title, image, selected image, tag, whether the images are drawn in their
// own colours ("original" rendering) or tinted, and title text attributes per state
// (Normal and Selected). TabBarItem::appearance() is a process-wide item whose text
// attributes apply to every item that lacks its own; changing it updates every tab bar.
class TabBarItem : public QObject {
    Q_OBJECT
public:
    explicit TabBarItem(const QString& title = {}, const QImage& image = {}, const QImage& selectedImage = {},
                        QObject* parent = nullptr);

    static TabBarItem* appearance();

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QImage image() const { return m_image; }
    void setImage(const QImage& image);
    // The selected image; the plain image when none was set.
    QImage selectedImage() const { return m_selectedImage.isNull() ? m_image : m_selectedImage; }
    void setSelectedImage(const QImage& image);
    int tag() const { return m_tag; }
    void setTag(int tag);
    bool isRenderingOriginal() const { return m_original; }
    void setRenderingOriginal(bool original);

    TextAttributes titleTextAttributes(ControlState state = ControlState::Normal) const
    {
        return m_attributes.value(state);
    }
    void setTitleTextAttributes(const TextAttributes& attributes, ControlState state = ControlState::Normal);

    QString badgeValue() const { return m_badge; }
    void setBadgeValue(const QString& badge);

signals:
    void changed();

private:
    QString m_title;
    QImage m_image;
    QImage m_selectedImage;
    int m_tag = 0;
    bool m_original = false;
    QHash<ControlState, TextAttributes> m_attributes;
    QString m_badge;
};

} // namespace platform
