/*
 * Writes small JSON storyboards to a temporary folder and checks the controllers built from them.
 * The fixture points the main bundle at that folder, so a test first writes a file, then loads it
 * by name and asks the board for scenes by identifier. Two page classes, registered by name,
 * receive the JSON properties and record the segues they prepare. Broken files, unknown classes
 * and scenes that contain themselves must end in null, and segues that cannot be followed in one
 * console line.
 */
#include "platform/Storyboard.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/NavigationController.h"
#include "platform/StoryboardSegue.h"
#include "platform/TabBarController.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;

namespace {
// The MEMBER properties tie the JSON names "count" and "text" to the two public fields, so values
// set through Qt's property system can be read here directly.
class StoryboardPage : public ViewController {
    Q_OBJECT
    Q_PROPERTY(int count MEMBER m_count)
    Q_PROPERTY(QString text MEMBER m_text)
public:
    int m_count = 0;
    QString m_text;
};

// Records the segues it is asked to prepare and fills their destination.
class SeguePage : public ViewController {
    Q_OBJECT
public:
    // Identifiers in the order they were prepared. A segue that fails before this step leaves no
    // entry.
    QStringList prepared;
    // Runs while the destination exists but is not yet shown. The new title replaces the one from
    // the JSON, so the test can see afterwards that this step came last.
    void prepareForSegue(StoryboardSegue& segue, QObject* sender) override
    {
        prepared << segue.identifier();
        EXPECT_EQ(segue.sourceViewController(), this);
        EXPECT_EQ(sender, this);
        segue.destinationViewController()->setTitle(QStringLiteral("prepared"));
    }
};

class StoryboardTest : public ::testing::Test {
protected:
    // The folder has to exist before write() is called, because QFile creates files but not
    // directories. The bundle is shared by the whole process, so its old path is kept for
    // TearDown.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QDir().mkpath(dir.path() + QStringLiteral("/storyboards"));
        saved = Bundle::mainBundle().resourcePath();
        Bundle::mainBundle().setResourcePath(dir.path());
    }
    // GoogleTest calls this even after a fatal assertion in the test body, so later tests get the
    // old resource path back.
    void TearDown() override { Bundle::mainBundle().setResourcePath(saved); }
    // The file is flushed and closed when this returns, so a storyboard loaded on the next line
    // sees the full text. A failed ASSERT here leaves only this helper, not the calling test.
    void write(const QString& name, const QByteArray& json)
    {
        QFile file(dir.path() + QStringLiteral("/storyboards/") + name + QStringLiteral(".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    QTemporaryDir dir;
    QString saved;
};
} // namespace

// Makes the class names usable as "class" values in the JSON. A scene naming an unregistered class
// comes back as null.
PLATFORM_REGISTER_VIEW_CONTROLLER(StoryboardPage)
PLATFORM_REGISTER_VIEW_CONTROLLER(SeguePage)

TEST_F(StoryboardTest, InstantiatesScenesWithNavigationRootsTitlesAndProperties)
{
    // Scenes refer to each other by identifier: "home" serves both as the root of "homeNav" and as
    // a tab of its own.
    write(QStringLiteral("Main"), R"({
      "initial": "tabs",
      "scenes": {
        "tabs": { "class": "TabBarController", "tabs": ["homeNav", "home"] },
        "homeNav": { "class": "NavigationController", "root": "home" },
        "home": { "class": "StoryboardPage", "title": "首页",
                  "properties": { "count": 3, "text": "你好", "extra": true } }
      }
    })");
    // The name stands for storyboards/Main.json below the bundle's resource path.
    std::shared_ptr<Storyboard> board = Storyboard::storyboardWithName(QStringLiteral("Main"));
    ASSERT_TRUE(board);
    // The caller owns the controller it gets back, hence the unique_ptr. The pages inside are only
    // looked at through plain pointers.
    std::unique_ptr<ViewController> initial(board->instantiateInitialViewController());
    ASSERT_TRUE(initial);
    EXPECT_NE(qobject_cast<TabBarController*>(initial.get()), nullptr);
    EXPECT_EQ(initial->storyboardIdentifier(), QStringLiteral("tabs"));
    // Tabs keep the order of the JSON array: "homeNav" first, then "home".
    const QList<ViewController*> tabPages = qobject_cast<TabBarController*>(initial.get())->viewControllers();
    ASSERT_EQ(tabPages.size(), 2);
    EXPECT_EQ(tabPages[0]->storyboardIdentifier(), QStringLiteral("homeNav"));
    EXPECT_EQ(tabPages[1]->title(), QStringLiteral("首页"));

    std::unique_ptr<ViewController> nav(board->instantiateViewControllerWithIdentifier(QStringLiteral("homeNav")));
    auto* navigation = qobject_cast<NavigationController*>(nav.get());
    ASSERT_NE(navigation, nullptr);
    ASSERT_EQ(navigation->viewControllers().size(), 1);
    auto* home = qobject_cast<StoryboardPage*>(navigation->topViewController());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->storyboardIdentifier(), QStringLiteral("home"));
    EXPECT_EQ(home->title(), QStringLiteral("首页"));
    EXPECT_EQ(home->m_count, 3);
    EXPECT_EQ(home->m_text, QStringLiteral("你好"));
    // StoryboardPage declares no "extra", so Qt keeps the value as a dynamic property that can be
    // read by name.
    EXPECT_EQ(home->property("extra").toBool(), true);
    EXPECT_EQ(home->storyboard(), board);

    // The first home page is still alive inside nav, so a different address really means a
    // different object.
    std::unique_ptr<ViewController> again(board->instantiateViewControllerWithIdentifier(QStringLiteral("home")));
    EXPECT_NE(again.get(), home) << "every instantiation makes a new controller";
}

TEST_F(StoryboardTest, FailuresGiveNullNeverACrash)
{
    EXPECT_EQ(Storyboard::storyboardWithName(QStringLiteral("Missing")), nullptr);
    // The text stops inside "scenes", so it is not valid JSON.
    write(QStringLiteral("Broken"), R"({"initial": "a", "scenes": {)");
    EXPECT_EQ(Storyboard::storyboardWithName(QStringLiteral("Broken")), nullptr);
    // Valid JSON, but the top level must be an object, not an array.
    write(QStringLiteral("NotObject"), R"([1, 2])");
    EXPECT_EQ(Storyboard::storyboardWithName(QStringLiteral("NotObject")), nullptr);
    EXPECT_EQ(Storyboard::storyboardWithName(QStringLiteral("../etc")), nullptr);

    // Each scene is wrong in its own way: an unregistered or absent class, a root or tab leading
    // back to the scene itself, or a part that cannot be made.
    write(QStringLiteral("Odd"), R"({
      "initial": "nowhere",
      "scenes": {
        "unknown": { "class": "NoSuchClass" },
        "noClass": { "title": "x" },
        "loopA": { "class": "NavigationController", "root": "loopB" },
        "loopB": { "class": "NavigationController", "root": "loopA" },
        "self": { "class": "NavigationController", "root": "self" },
        "badRoot": { "class": "NavigationController", "root": "unknown" },
        "tabLoop": { "class": "TabBarController", "tabs": ["tabLoopNav"] },
        "tabLoopNav": { "class": "NavigationController", "root": "tabLoop" },
        "badTab": { "class": "TabBarController", "tabs": ["self", "unknown"] }
      }
    })");
    // Loading succeeds all the same, because these faults only show when a scene is instantiated.
    std::shared_ptr<Storyboard> board = Storyboard::storyboardWithName(QStringLiteral("Odd"));
    ASSERT_TRUE(board);
    // "initial" names a scene that is not in the list.
    EXPECT_EQ(board->instantiateInitialViewController(), nullptr);
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("unknown")), nullptr);
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("noClass")), nullptr);
    // loopA needs loopB as its root, and loopB needs loopA again. Unless a scene already being
    // built is noticed, this would recurse without end.
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("loopA")), nullptr);
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("self")), nullptr);
    // The class itself is known, but its root cannot be made, so the result is null and not an
    // empty navigation controller.
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("badRoot")), nullptr);
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("absent")), nullptr);
    // The same kind of loop through two container classes: tabLoop holds tabLoopNav, whose root is
    // tabLoop.
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("tabLoop")), nullptr);
    // Neither tab can be made, one being a loop and the other an unregistered class, so no tab bar
    // controller is returned.
    EXPECT_EQ(board->instantiateViewControllerWithIdentifier(QStringLiteral("badTab")), nullptr);
}

TEST_F(StoryboardTest, SeguesMakeTheNamedSceneLetTheSourcePrepareItAndPushIt)
{
    // A storyboard may do without "initial" when its scenes are asked for by identifier. "Lost"
    // has a destination, but that scene's class is not registered.
    write(QStringLiteral("Mine"), R"({
      "scenes": {
        "login": { "class": "SeguePage", "segues": { "SimpleRegister": "register", "Lost": "later" } },
        "register": { "class": "StoryboardPage", "title": "注册" },
        "later": { "class": "NotYetRegisteredPage" }
      }
    })");
    std::shared_ptr<Storyboard> board = Storyboard::storyboardWithName(QStringLiteral("Mine"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->destinationOfSegue(QStringLiteral("login"), QStringLiteral("SimpleRegister")),
              QStringLiteral("register"));
    // Segues belong to the scene that lists them, so the same identifier looked up on "register"
    // gives an empty string.
    EXPECT_TRUE(board->destinationOfSegue(QStringLiteral("register"), QStringLiteral("SimpleRegister")).isEmpty());

    auto* login = qobject_cast<SeguePage*>(board->instantiateViewControllerWithIdentifier(QStringLiteral("login")));
    ASSERT_NE(login, nullptr);
    // Makes login the root of a stack, which gives its segues somewhere to push.
    NavigationController navigation(login);
    login->performSegueWithIdentifier(QStringLiteral("SimpleRegister"), login);
    EXPECT_EQ(login->prepared, QStringList{QStringLiteral("SimpleRegister")});
    ASSERT_EQ(navigation.viewControllers().size(), 2);
    EXPECT_EQ(navigation.topViewController()->storyboardIdentifier(), QStringLiteral("register"));
    // The scene's own title is "注册", so seeing "prepared" shows that prepareForSegue ran after the
    // JSON was applied.
    EXPECT_EQ(navigation.topViewController()->title(), QStringLiteral("prepared"));

    // An unknown segue, or a scene whose class nobody registered yet: a console line, nothing opens.
    const QStringList unknown =
        testsupport::consoleDuring([&] { login->performSegueWithIdentifier(QStringLiteral("Nowhere"), login); });
    EXPECT_EQ(unknown.size(), 1);
    EXPECT_TRUE(unknown.value(0).contains(QStringLiteral("Nowhere")));
    // Here the segue is found but its scene cannot be made. That is noticed before
    // prepareForSegue, so prepared keeps one entry and the stack its two pages.
    const QStringList later =
        testsupport::consoleDuring([&] { login->performSegueWithIdentifier(QStringLiteral("Lost"), login); });
    EXPECT_EQ(later.size(), 1);
    EXPECT_EQ(login->prepared.size(), 1);
    EXPECT_EQ(navigation.viewControllers().size(), 2);

    // A page that no storyboard made has no segues.
    ViewController plain;
    EXPECT_EQ(testsupport::consoleDuring([&] {
                  plain.performSegueWithIdentifier(QStringLiteral("SimpleRegister"), &plain);
              }).size(),
              1);
}

#include "StoryboardTest.moc"
