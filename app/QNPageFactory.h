#pragma once

#include <QString>
#include <QVariantMap>

namespace platform {
class ViewController;
}

// Makes another feature's page by its class name through the class registry, with the values
// its caller hands it as Qt properties (declared ones converted, others dynamic). While no
// class of that name is registered, a plain page stands in, carrying the values and titled
// with title, else with standInTitle.
class QNPageFactory {
public:
    // The page (owned by the caller); title, when not empty, is set as its title.
    static platform::ViewController* makePage(const QString& className, const QString& title = {},
                                              const QVariantMap& values = {}, const QString& standInTitle = {});
};
