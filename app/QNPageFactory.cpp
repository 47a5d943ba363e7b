#include "app/QNPageFactory.h"

#include "platform/ClassRegistry.h"
#include "platform/ViewController.h"

platform::ViewController* QNPageFactory::makePage(const QString& className, const QString& title,
                                                  const QVariantMap& values, const QString& standInTitle)
{
    platform::ClassRegistry& registry = platform::ClassRegistry::shared();
    platform::ViewController* page = registry.contains(className) ? registry.create(className) : nullptr;
    QString shownTitle = title;
    if (!page) {
        page = new platform::ViewController;
        page->setProperty("standsInFor", className);
        if (shownTitle.isEmpty())
            shownTitle = standInTitle;
    }
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        page->setProperty(it.key().toUtf8().constData(), it.value());
    if (!shownTitle.isEmpty())
        page->setTitle(shownTitle);
    return page;
}
