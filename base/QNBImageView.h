#pragma once

#include "platform/ImageView.h"

#include <QUrl>

// A thumbnail that knows where its full-size picture is.
class QNBImageView : public platform::ImageView {
    Q_OBJECT
public:
    using platform::ImageView::ImageView;

    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url) { m_url = url; }

private:
    QUrl m_url;
};
