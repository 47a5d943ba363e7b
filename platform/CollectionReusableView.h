#pragma once

#include "platform/CollectionViewLayoutAttributes.h"

#include <QWidget>

namespace platform {

// A view a collection view places and reuses: a supplementary view (header, footer) as it is,
// and the base of cells. prepareForReuse() runs before a waiting view is handed out again;
// applyLayoutAttributes() each time the view is placed.
class CollectionReusableView : public QWidget {
    Q_OBJECT
public:
    explicit CollectionReusableView(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }

    virtual void prepareForReuse() {}
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes) { Q_UNUSED(attributes); }

private:
    QString m_reuseIdentifier;
};

} // namespace platform
