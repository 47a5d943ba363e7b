#pragma once

#include "base/GWCommonInfoProtocol.h"

#include <QString>
#include <optional>

// One picture of an image pager: its address, caption and the name of a bundled picture. The
// address and the caption read as empty texts while unset.
class VRTBanner : public GWCommonInfoProtocol {
public:
    QString imageURLString() const { return orEmpty(m_imageURLString); }
    void setImageURLString(const QString& address) { m_imageURLString = address; }
    QString title() const { return orEmpty(m_title); }
    void setTitle(const QString& title) { m_title = title; }
    QString imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }

    QString commonInfoTitle() const override { return title(); }
    std::optional<QString> commonInfoImageURLString() const override { return imageURLString(); }
    std::optional<QString> commonInfoImageName() const override { return imageName(); }

private:
    static QString orEmpty(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

    QString m_imageURLString;
    QString m_title;
    QString m_imageName;
};
