/*
 * Turns a JSON description of scenes into live controllers. The static functions check the text
 * and yield a shared Storyboard, which keeps the scenes as JSON and looks them up at each request.
 * Both public instantiate functions start an empty chain and pass it to the private recursive one,
 * which creates a controller, applies its properties and title, then builds the scenes under
 * "root" and "tabs". A failure in a nested scene makes the whole request give nullptr.
 */
#include "platform/Storyboard.h"

#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/Logging.h"
#include "platform/NavigationController.h"
#include "platform/TabBarController.h"
#include "platform/ViewController.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaProperty>

namespace platform {

Storyboard::Storyboard(const QString& name, const QJsonObject& scenes, const QString& initial)
    : m_name(name)
    , m_scenes(scenes)
    , m_initial(initial)
{
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(const QString& name)
{
    // The name becomes part of a path, so a slash or ".." is refused to keep the lookup inside the
    // storyboards directory.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1String(".."))) {
        qCWarning(lcPlatform) << "Storyboard: invalid storyboard name" << name;
        return nullptr;
    }
    const QString path =
        Bundle::mainBundle().resourcePath() + QStringLiteral("/storyboards/") + name + QStringLiteral(".json");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "Storyboard: no storyboard" << name << "at" << path;
        return nullptr;
    }
    // At most 4 MiB are read; a longer file reaches the parser cut off at that point.
    return storyboardWithJson(file.read(4 * 1024 * 1024), name);
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithJson(const QByteArray& json, const QString& name)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A top-level array parses without error yet cannot hold scenes, so the type is checked too
    // and has its own wording in the message.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCWarning(lcPlatform) << "Storyboard:" << name << "is not a JSON object:"
                              << (error.error != QJsonParseError::NoError ? error.errorString()
                                                                          : QStringLiteral("not an object"))
                              << "at offset" << error.offset;
        return nullptr;
    }
    const QJsonObject root = document.object();
    if (!root.value(QStringLiteral("scenes")).isObject()) {
        qCWarning(lcPlatform) << "Storyboard:" << name << "has no \"scenes\" object";
        return nullptr;
    }
    // A missing or non-string "initial" becomes an empty string; scenes can still be made by
    // identifier.
    return std::make_shared<Storyboard>(name, root.value(QStringLiteral("scenes")).toObject(),
                                        root.value(QStringLiteral("initial")).toString());
}

ViewController* Storyboard::instantiateInitialViewController()
{
    if (m_initial.isEmpty()) {
        qCWarning(lcPlatform) << "Storyboard:" << m_name << "names no initial scene";
        return nullptr;
    }
    QSet<QString> chain;
    return instantiate(m_initial, chain);
}

ViewController* Storyboard::instantiateViewControllerWithIdentifier(const QString& identifier)
{
    QSet<QString> chain;
    return instantiate(identifier, chain);
}

QString Storyboard::destinationOfSegue(const QString& sceneIdentifier, const QString& segueIdentifier) const
{
    // Absent or mistyped values convert to empty ones, so an unknown scene or segue gives an empty
    // string without a message.
    const QJsonObject segues = m_scenes.value(sceneIdentifier).toObject().value(QStringLiteral("segues")).toObject();
    return segues.value(segueIdentifier).toString();
}

QStringList Storyboard::segueIdentifiers(const QString& sceneIdentifier) const
{
    return m_scenes.value(sceneIdentifier).toObject().value(QStringLiteral("segues")).toObject().keys();
}

// Picks the variant type by value: 3 becomes an int, 3000000000 exceeds INT_MAX and becomes a
// qint64, 2.5 stays a double. Null, arrays and objects give an invalid variant, which makes
// instantiate() skip the property.
static QVariant variantOf(const QJsonValue& value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (d == double(qint64(d)) && qAbs(d) < 9.0e15) {
            const qint64 i = qint64(d);
            if (i >= INT_MIN && i <= INT_MAX)
                return int(i);
            return i;
        }
        return d;
    }
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString();
    return {};
}

// Builds one scene and, by recursion, the scenes it contains. The chain holds the scenes now under
// construction, outermost included: if a has root b and b has root a, the third call finds a in
// {a, b} and returns nullptr, and then b and a are deleted in turn. Failure paths may leave their
// identifier in the chain, because each caller gives up as well and the set is dropped.
ViewController* Storyboard::instantiate(const QString& identifier, QSet<QString>& chain)
{
    if (chain.contains(identifier)) {
        qCWarning(lcPlatform) << "Storyboard:" << m_name << ": the \"root\" chain of scenes loops at" << identifier;
        return nullptr;
    }
    const QJsonValue sceneValue = m_scenes.value(identifier);
    if (!sceneValue.isObject()) {
        qCWarning(lcPlatform) << "Storyboard:" << m_name << "has no scene" << identifier;
        return nullptr;
    }
    const QJsonObject scene = sceneValue.toObject();
    const QString className = scene.value(QStringLiteral("class")).toString();
    if (className.isEmpty() || !ClassRegistry::shared().contains(className)) {
        qCWarning(lcPlatform) << "Storyboard:" << m_name << "scene" << identifier << "names an unknown class"
                              << (className.isEmpty() ? QStringLiteral("(none)") : className);
        return nullptr;
    }
    chain.insert(identifier);
    ViewController* controller = ClassRegistry::shared().create(className);
    if (!controller)
        return nullptr;
    controller->setStoryboardIdentifier(identifier);
    // shared_from_this() needs an object already held by a shared_ptr, as the static functions
    // provide.
    controller->setStoryboard(shared_from_this());

    const QJsonObject properties = scene.value(QStringLiteral("properties")).toObject();
    for (auto it = properties.constBegin(); it != properties.constEnd(); ++it) {
        const QVariant value = variantOf(it.value());
        if (!value.isValid()) {
            qCWarning(lcPlatform) << "Storyboard:" << m_name << "scene" << identifier << "property" << it.key()
                                  << "is not a string, number or boolean; skipped";
            continue;
        }
        const QByteArray key = it.key().toUtf8();
        const int index = controller->metaObject()->indexOfProperty(key.constData());
        // setProperty() returns false for an undeclared name even though it stores a dynamic
        // property, so its result means failure only when indexOfProperty() found the name.
        if (index >= 0 && !controller->setProperty(key.constData(), value)) {
            qCWarning(lcPlatform) << "Storyboard:" << m_name << "scene" << identifier << "could not set property"
                                  << it.key() << "to" << value;
        } else if (index < 0) {
            controller->setProperty(key.constData(), value);
        }
    }
    // Applied after the properties, so "title" has the last word; without the key the controller's
    // title is left alone.
    if (scene.contains(QStringLiteral("title")))
        controller->setTitle(scene.value(QStringLiteral("title")).toString());

    const QString rootIdentifier = scene.value(QStringLiteral("root")).toString();
    if (!rootIdentifier.isEmpty()) {
        auto* nav = qobject_cast<NavigationController*>(controller);
        if (!nav) {
            qCWarning(lcPlatform) << "Storyboard:" << m_name << "scene" << identifier << "has a \"root\" but"
                                  << className << "is not a navigation controller; the root is ignored";
        } else {
            ViewController* root = instantiate(rootIdentifier, chain);
            if (!root) {
                delete controller;
                return nullptr;
            }
            nav->setViewControllers({root});
        }
    }

    const QJsonArray tabIdentifiers = scene.value(QStringLiteral("tabs")).toArray();
    if (!tabIdentifiers.isEmpty()) {
        auto* tabs = qobject_cast<TabBarController*>(controller);
        if (!tabs) {
            qCWarning(lcPlatform) << "Storyboard:" << m_name << "scene" << identifier << "has \"tabs\" but" << className
                                  << "is not a tab bar controller; the tabs are ignored";
        } else {
            // Pages are gathered first and handed over together, so that on a failure they still
            // belong to this function and can be deleted.
            QList<ViewController*> pages;
            for (const QJsonValue& tab : tabIdentifiers) {
                ViewController* page = instantiate(tab.toString(), chain);
                if (!page) {
                    qDeleteAll(pages);
                    delete controller;
                    return nullptr;
                }
                pages.append(page);
            }
            tabs->setViewControllers(pages);
        }
    }
    // Taking the finished scene out lets it be used again beside itself: tabs ["home", "home"]
    // make two controllers instead of counting as a loop.
    chain.remove(identifier);
    return controller;
}

} // namespace platform
