/*
 * Builds a plain widget that remembers the identifier it is reused under.
 */
#include "platform/CollectionReusableView.h"

namespace platform {

CollectionReusableView::CollectionReusableView(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_reuseIdentifier(reuseIdentifier)
{
}

} // namespace platform
