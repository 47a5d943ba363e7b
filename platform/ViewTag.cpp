/*
 * Keeps an integer tag in a dynamic property of the widget and finds a widget by it through a
 * recursive walk of the object tree.
 */
#include "platform/ViewTag.h"

#include <QVariant>
#include <QWidget>

namespace platform {

namespace {
const char* const TagProperty = "_platform_view_tag";
} // namespace

int ViewTag::tag(const QWidget* view)
{
    // An unset property converts to 0, so a search for 0 also matches untagged widgets.
    return view ? view->property(TagProperty).toInt() : 0;
}

void ViewTag::setTag(QWidget* view, int tag)
{
    if (view)
        view->setProperty(TagProperty, tag);
}

QWidget* ViewTag::viewWithTag(QWidget* root, int tag)
{
    if (!root)
        return nullptr;
    if (ViewTag::tag(root) == tag)
        return root;
    for (QObject* child : root->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child))
            if (QWidget* found = viewWithTag(widget, tag))
                return found;
    }
    return nullptr;
}

} // namespace platform
