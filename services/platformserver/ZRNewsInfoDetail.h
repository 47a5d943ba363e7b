#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QHash>
#include <QSize>
#include <QStringList>
#include <QVariant>
#include <memory>

// The display part of a news item: headline, display type, image addresses and tags. Archives
// keep only the id, the title and the type. The sizes of the pictures downloaded for the item are
// held once for the item and its copies (the collected copy, the copy a page shows), so a size
// learnt for one of them is known for all; the pictures themselves stay in the picture caches.
class ZRNewsInfoDetail : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QVariant id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(int type MEMBER type)
    Q_PROPERTY(QStringList imageURLs MEMBER imageURLs)
    Q_PROPERTY(QStringList tagList MEMBER tagList)
public:
    QVariant id;
    QString title;
    int type = 0;
    QStringList imageURLs;
    QStringList tagList;

    int imageURLCount() const { return int(imageURLs.size()); }
    QString imageURLAtIndex(int index) const { return imageURLs.value(index); }
    int tagsCount() const { return int(tagList.size()); }
    QString tagsAtIndex(int index) const { return tagList.value(index); }

    // The size of a picture downloaded for this item, kept by the cell that sizes itself from it.
    void setImageSize(const QSize& size, const QString& key) { imageSizes->insert(key, size); }
    // The remembered size, or an empty size.
    QSize imageSizeForKey(const QString& key) const { return imageSizes->value(key); }

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    static platform::TransformerMap JSONTransformers();
    static platform::KeyMap archiveKeysByPropertyKey();
    static constexpr bool archiveDecodesOverDefaults = false;

    bool operator==(const ZRNewsInfoDetail& other) const
    {
        return id == other.id && title == other.title && type == other.type && imageURLs == other.imageURLs
            && tagList == other.tagList;
    }

private:
    std::shared_ptr<QHash<QString, QSize>> imageSizes = std::make_shared<QHash<QString, QSize>>();
};
