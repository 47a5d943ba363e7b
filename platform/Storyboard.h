#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class ViewController;

// A storyboard: a resource file "<resources>/storyboards/<name>.json" naming, for each scene
// identifier, the registered class (ClassRegistry) that makes the scene's controller.
//
//   {
//     "initial": "main",                         // the initial scene (optional)
//     "scenes": {
//       "main": { "class": "ZRMainViewTabBarController" },
//       "homeNav": { "class": "QNNavigationController", "root": "home" },
//       "home": { "class": "ZRHomeViewController", "title": "首页",
//                 "properties": { "someQtProperty": "text", "count": 3, "flag": true },
//                 "segues": { "ShowDetail": "detail" } }
//     }
//   }
//
// "class" (required): a registered class name. "title" (optional): setTitle(). "root"
// (optional, navigation controllers only): the scene instantiated as the stack's root page.
// "tabs" (optional, tab bar controllers only): the scenes instantiated as its tabs, in order.
// "properties" (optional): string, number and boolean values set with QObject::setProperty
// (declared Qt properties are converted to their type; other names become dynamic
// properties). Every instantiation makes new controllers; each keeps its scene identifier
// (storyboardIdentifier()) and the storyboard (storyboard()). "segues" (optional): segue
// identifiers of the scene, each naming the scene its page leads to
// (ViewController::performSegueWithIdentifier()).
//
// A missing file or malformed JSON gives no storyboard; an unknown scene or class, or a chain
// of "root" or "tabs" scenes that loops, gives no controller; each failure writes one
// console line and never crashes.
class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    static std::shared_ptr<Storyboard> storyboardWithName(const QString& name);
    // A storyboard from JSON text (name used in messages); nullptr when malformed.
    static std::shared_ptr<Storyboard> storyboardWithJson(const QByteArray& json, const QString& name);

    QString name() const { return m_name; }
    QString initialSceneIdentifier() const { return m_initial; }
    QStringList sceneIdentifiers() const { return m_scenes.keys(); }

    // New controllers (owned by the caller), or nullptr.
    ViewController* instantiateInitialViewController();
    ViewController* instantiateViewControllerWithIdentifier(const QString& identifier);

    // The scene that a segue of a scene leads to; empty when the scene names no such segue.
    QString destinationOfSegue(const QString& sceneIdentifier, const QString& segueIdentifier) const;
    // The segue identifiers a scene names, sorted.
    QStringList segueIdentifiers(const QString& sceneIdentifier) const;

    explicit Storyboard(const QString& name, const QJsonObject& scenes, const QString& initial);

private:
    ViewController* instantiate(const QString& identifier, QSet<QString>& chain);

    QString m_name;
    QJsonObject m_scenes;
    QString m_initial;
};

} // namespace platform
