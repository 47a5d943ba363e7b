#pragma once

#include <QString>
#include <optional>

// One picture of an image pager: its address, caption and the name of a bundled picture. The
// address and the caption read as empty texts while unset.
class VRTBanner {
public:
    QString imageURLString() const { return orEmpty(m_imageURLString); }
    void setImageURLString(const QString& address) { m_imageURLString = address; }
    QString title() const { return orEmpty(m_title); }
    void setTitle(const QString& title) { m_title = title; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }

    QString commonInfoTitle() const { return title(); }
    std::optional<QString> commonInfoImageURLString() const { return imageURLString(); }
    std::optional<QString> commonInfoImageName() const { return imageName(); }

private:
    static QString orEmpty(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

    QString m_imageURLString;
    QString m_title;
    QString m_imageName;
};
