/*
 * Holds one advert message as text fields and offers a title and picture accessor for display. No
 * key mapping is declared, only a transformer for imgUrl. The two picture fields are thus handled
 * differently, and callers should keep them apart.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// One advert message of the main pages ("advs"). The banner shows the picture of
// v6_ios_img_url, not imgUrl.
class ZRMainMessageInfo : public GWBusinessDataBase {
    Q_GADGET
    Q_PROPERTY(QString adv_id MEMBER adv_id)
    Q_PROPERTY(QString app_link MEMBER app_link)
    Q_PROPERTY(QString app_name MEMBER app_name)
    Q_PROPERTY(QString cls MEMBER cls)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString imgUrl MEMBER imgUrl)
    Q_PROPERTY(QString item_type MEMBER item_type)
    Q_PROPERTY(QString official_title MEMBER official_title)
    Q_PROPERTY(QString official_link MEMBER official_link)
    Q_PROPERTY(QString pkg MEMBER pkg)
    Q_PROPERTY(QString scheme_name MEMBER scheme_name)
    Q_PROPERTY(QString scheme_url MEMBER scheme_url)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString url_iOS MEMBER url_iOS)
    Q_PROPERTY(QString v6_ios_img_url MEMBER v6_ios_img_url)
public:
    QString adv_id;
    QString app_link;
    QString app_name;
    QString cls;
    QString content;
    // Has a transformer to an absolute URL, so it should not be resolved a second time.
    QString imgUrl;
    QString item_type;
    QString official_title;
    QString official_link;
    QString pkg;
    QString scheme_name;
    QString scheme_url;
    QString title;
    QString url_iOS;
    // No transformer covers this path; use commonInfoImageURLString() to get the absolute form.
    QString v6_ios_img_url;

    QString commonInfoTitle() const { return title; }
    QString commonInfoImageURLString() const;

    static platform::TransformerMap JSONTransformers();
    // Compares the stored picture path, not the absolute URL built from it.
    bool operator==(const ZRMainMessageInfo&) const = default;
};
