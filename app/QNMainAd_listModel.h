#pragma once

#include <QVariant>
#include <QVariantMap>
#include <optional>

// One advert of the module shell's carousel. Each field holds what the dictionary held,
// unconverted (a number stays a number).
class QNMainAd_listModel {
public:
    QNMainAd_listModel() = default;
    explicit QNMainAd_listModel(const QVariantMap& dataDic);

    QVariant ad_id;
    QVariant ad_pic_url;
    QVariant ad_title;
    QVariant jump_type;
    QVariant jump_string;

    // jump_type as an integer (a number, or a text spelling one); nullopt when it is missing
    // or neither.
    std::optional<int> jumpType() const;
};
