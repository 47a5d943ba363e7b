#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QHash>
#include <QImage>
#include <QStringList>
#include <QVariant>
#include <memory>

// The display part of a news item: headline, display type, image addresses and tags. Archives
// keep only the id, the title and the type. The pictures downloaded for the item are held once
// for the item and its copies (the collected copy, the copy a page shows), so a picture fetched
// for one of them is remembered for all.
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

    // Images downloaded for this item, kept by the cell that sizes itself from them.
    void setImage(const QImage& image, const QString& key) { imagesDictionary->insert(key, image); }
    QImage imageForKey(const QString& key) const { return imagesDictionary->value(key); }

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
    std::shared_ptr<QHash<QString, QImage>> imagesDictionary = std::make_shared<QHash<QString, QImage>>();
};
