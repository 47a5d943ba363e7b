/*
 * Checks the widget layer by its geometry and by the pixels it draws. Tests set properties, ask
 * the widget for its computed rectangles or current values, and in many cases grab it into an
 * image and sample chosen points. The larger tests build a window from navigation and tab
 * controllers and save pictures of it for inspection. The screen size variable and the network
 * activity count are shared by the whole process, so tests that touch them put them back before
 * they end.
 */
#include "platform/ActivityIndicatorView.h"
#include "platform/Application.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/HairlineView.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/OutlinedLabel.h"
#include "platform/Screen.h"
#include "platform/TabBar.h"
#include "platform/TabBarController.h"
#include "platform/TabBarItem.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace platform;

namespace {
// Draws a 30 by 30 icon: a circle 22 wide with a 2 wide pen, so it reaches from 3 to 27 and leaves
// 3 pixels free on each side. The image is cleared first because a new QImage has undefined
// contents. Tab items use the outlined form for normal and the filled one for selected.
QImage icon(const QColor& color, bool filled)
{
    QImage image(30, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2));
    p.setBrush(filled ? QBrush(color) : QBrush());
    p.drawEllipse(QRectF(4, 4, 22, 22));
    return image;
}

QImage solid(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}
} // namespace

TEST(PlatformUi, PictureOfAWindowWithTabAndNavigationBars)
{
    const QColor tint(252, 113, 36);
    auto* home = new ViewController;
    home->setTitle(QStringLiteral("首页"));
    auto* label = new QLabel(QStringLiteral("欢迎使用城市媒体：新闻、广播、电视与路况"), home->view());
    label->setGeometry(16, 80, 343, 30);
    home->navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("搜索")));
    // This item brings icons in their final colours, grey and the tint, and is marked to be drawn
    // as they are. The other two tabs pass black icons and leave that setting alone.
    auto* homeItem = new TabBarItem(QStringLiteral("首页"), icon(Qt::gray, false), icon(tint, true));
    homeItem->setRenderingOriginal(true);
    // The first attribute stays unset and just the colour is given, for the selected state.
    homeItem->setTitleTextAttributes({std::nullopt, tint}, ControlState::Selected);
    // The item is set on the root page, although the tab bar controller is handed the navigation
    // controller around it.
    home->setTabBarItem(homeItem);
    auto* nav = new NavigationController(home);

    auto* find = new ViewController;
    find->setTabBarItem(new TabBarItem(QStringLiteral("发现"), icon(Qt::black, false), icon(Qt::black, true)));
    auto* mine = new ViewController;
    mine->setTabBarItem(new TabBarItem(QStringLiteral("个人中心"), icon(Qt::black, false), icon(Qt::black, true)));

    auto* tabs = new TabBarController;
    tabs->tabBar()->setTintColor(tint);
    tabs->setViewControllers({nav, find, mine});
    Window window;
    window.setRootViewController(tabs);
    window.makeKeyAndVisible();

    auto* detail = new ViewController;
    detail->setTitle(QStringLiteral("新闻详情"));
    // Both steps run without animation, so the hierarchy is settled when the calls return and can
    // be checked without running the event loop.
    nav->pushViewController(detail, false);
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(tabs->tabBar()->isVisible());
    const QStringList texts = testsupport::labelTexts(&window);
    EXPECT_TRUE(texts.contains(QStringLiteral("首页")));
    EXPECT_TRUE(texts.contains(QStringLiteral("个人中心")));
    // This text comes from the right bar button alone, so finding it after the push and pop shows
    // that the root page's bar items are in place.
    EXPECT_TRUE(texts.contains(QStringLiteral("搜索")));
    const QString path = testsupport::saveWidgetPicture(&window, QStringLiteral("platform-window-tabs-navigation"));
    // QFileInfo gives size 0 for a missing file, so this covers both a failed save and an empty
    // picture.
    EXPECT_TRUE(QFileInfo(path).size() > 0);

    // A pushed page with a back button, for a second picture.
    auto* second = new ViewController;
    second->setTitle(QStringLiteral("新闻详情"));
    nav->pushViewController(second, false);
    testsupport::saveWidgetPicture(&window, QStringLiteral("platform-window-pushed"));
}

TEST(PlatformUi, ButtonValuesPerStateFallBackToNormal)
{
    Button button;
    button.resize(100, 40);
    button.setTitle(QStringLiteral("登录"));
    button.setTitleColor(Qt::black);
    button.setTitleColor(Qt::red, ControlState::Highlighted);
    button.setTitle(QStringLiteral("已选"), ControlState::Selected);
    // The image is given for the normal state alone and the background for the disabled state
    // alone, so the checks below can tell a fallback from a value of the state itself.
    const QImage normal = solid(QSize(10, 10), Qt::blue);
    const QImage disabledBg = solid(QSize(10, 10), Qt::gray);
    button.setImage(normal);
    button.setBackgroundImage(disabledBg, ControlState::Disabled);
    EXPECT_EQ(button.text(), QStringLiteral("登录"));
    EXPECT_EQ(button.currentState(), ControlState::Normal);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("登录"));

    button.setDown(true);
    EXPECT_EQ(button.currentState(), ControlState::Highlighted);
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::red));
    EXPECT_EQ(button.currentTitle(), QStringLiteral("登录")) << "no highlighted title: the normal one";
    button.setDown(false);

    // Selected has its own title but no colour or image, so those two come from the normal state.
    // Each property falls back on its own, not the state as a whole.
    button.setSelected(true);
    EXPECT_EQ(button.currentTitle(), QStringLiteral("已选"));
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::black));
    EXPECT_EQ(button.currentImage(), normal);

    // The button is still selected here, so this also shows that disabled wins over selected.
    button.setEnabled(false);
    EXPECT_EQ(button.currentState(), ControlState::Disabled);
    EXPECT_EQ(button.currentBackgroundImage(), disabledBg);

    // A disabled button takes no mouse clicks, so it has to be enabled before the click is
    // counted.
    button.setEnabled(true);
    int clicks = 0;
    QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    const QImage drawn = button.grab().toImage();
    EXPECT_FALSE(drawn.isNull());

    // The view's own colour fills it under the rest, rounded by the corner radius.
    Button plain;
    plain.resize(60, 30);
    plain.setBackgroundColor(QColor(249, 112, 112));
    plain.setCornerRadius(6);
    const QImage filled = plain.grab().toImage();
    // Pixel (30, 15) is the middle of the button. The corner pixel's centre is about 7.8 from the
    // corner arc's centre at (6, 6), beyond the radius of 6, so the fill must not reach it.
    EXPECT_EQ(filled.pixelColor(30, 15), QColor(249, 112, 112));
    EXPECT_NE(filled.pixelColor(0, 0), QColor(249, 112, 112));
}

TEST(PlatformUi, ButtonInsetsMoveTheImageAndTheTitleWhereTheyAreDrawn)
{
    Button button;
    button.resize(100, 40);
    QFont font;
    font.setPixelSize(16);
    button.setTitleFont(font);
    button.setTitle(QStringLiteral("返回"));
    button.setImage(solid(QSize(10, 10), Qt::blue));
    const qreal titleWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("返回"));
    // With a title 32 wide, for example, start is (100 - 10 - 32) / 2 = 29: the image begins at 29
    // and the title at 39. The width is measured, not fixed, because it depends on the font
    // installed.
    const qreal start = (100 - 10 - titleWidth) / 2; // image and title side by side, centred
    struct Case {
        const char* name;
        EdgeInsets image;
        EdgeInsets title;
        QPointF imageAt;
        qreal titleX;
    };
    // Insets are given as top, left, bottom, right. Content is centred in the inset area, so it
    // moves by half the difference of opposite sides: image left -10 gives -5, top 10 gives 15 + 5
    // = 20, title right -6 gives +3, and equal left and right insets cancel out. Insets on the
    // image leave the title where it was, and the other way round.
    const Case cases[] = {
        {"none", {}, {}, {start, 15}, start + 10},
        {"image left -10", {0, -10, 0, 0}, {}, {start - 5, 15}, start + 10},
        {"image top 10", {10, 0, 0, 0}, {}, {start, 20}, start + 10},
        {"title right -6", {}, {0, 0, 0, -6}, {start, 15}, start + 13},
        {"title left and right 4", {}, {0, 4, 0, 4}, {start, 15}, start + 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.setImageEdgeInsets(c.image);
        button.setTitleEdgeInsets(c.title);
        const QRectF image = button.imageRectForContentRect(QRectF(button.rect()));
        EXPECT_NEAR(image.x(), c.imageAt.x(), 0.01);
        EXPECT_NEAR(image.y(), c.imageAt.y(), 0.01);
        // Insets shift the image but do not scale it.
        EXPECT_EQ(image.size(), QSizeF(10, 10));
        EXPECT_NEAR(button.titleRectForContentRect(QRectF(button.rect())).x(), c.titleX, 0.01);

        // Drawn there: the first blue column and row.
        const QImage drawn = button.grab().toImage();
        // Finds the drawn image by colour: strong blue with little red excludes a white or grey
        // background and dark text. Grabbed pixels are compared directly with widget coordinates,
        // which assumes a device pixel ratio of 1.
        int firstColumn = -1;
        int firstRow = -1;
        for (int y = 0; y < drawn.height() && firstRow < 0; ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (QColor(drawn.pixel(x, y)).blue() > 200 && QColor(drawn.pixel(x, y)).red() < 60) {
                    firstRow = y;
                    break;
                }
        // Half the image's height below its top, so the column search runs through the middle of
        // the 10 pixel square.
        const int middle = int(c.imageAt.y()) + 5;
        for (int x = 0; x < drawn.width() && firstColumn < 0; ++x)
            if (QColor(drawn.pixel(x, middle)).blue() > 200 && QColor(drawn.pixel(x, middle)).red() < 60)
                firstColumn = x;
        // One pixel of tolerance, because start can be fractional and the image's edge then falls
        // between two columns.
        EXPECT_NEAR(firstColumn, c.imageAt.x(), 1.0);
        EXPECT_NEAR(firstRow, c.imageAt.y(), 1.0);
    }
}

TEST(PlatformUi, ImageViewContentModes)
{
    ImageView view;
    view.resize(100, 50);
    EXPECT_TRUE(view.imageRect().isEmpty()) << "no image shows nothing";
    view.setImage(solid(QSize(200, 200), Qt::red));
    // The default mode stretches the image over the whole view without keeping its proportions.
    EXPECT_EQ(view.imageRect(), QRectF(0, 0, 100, 50));
    view.setContentMode(ImageView::ContentMode::AspectFit);
    // The smaller scale wins: min(100 / 200, 50 / 200) = 0.25 gives 50 by 50, centred at x = (100
    // - 50) / 2 = 25.
    EXPECT_EQ(view.imageRect(), QRectF(25, 0, 50, 50));
    view.setContentMode(ImageView::ContentMode::AspectFill);
    // The larger scale, 0.5, gives 100 by 100; it overhangs the 50 high view by 25 above and
    // below, hence the negative y.
    EXPECT_EQ(view.imageRect(), QRectF(0, -25, 100, 100));
    view.setContentMode(ImageView::ContentMode::Center);
    // No scaling: x = (100 - 200) / 2 = -50 and y = (50 - 200) / 2 = -75.
    EXPECT_EQ(view.imageRect(), QRectF(-50, -75, 200, 200));
    view.setContentMode(ImageView::ContentMode::AspectFit);
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(50, 25), QColor(Qt::red));
}

TEST(PlatformUi, AStretchableImageKeepsItsCaps)
{
    // Red left column, green middle, blue right column; the right column is a cap.
    QImage image(3, 1, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(2, 0, Qt::blue);
    ImageView view(image);
    view.resize(30, 4);
    // QMargins takes left, top, right, bottom, so this caps one column on the right. Columns 0 to
    // 28 share the red and green source columns, and column 29 is the unscaled blue one. Stretched
    // without a cap, blue would cover columns 20 to 29 and pixel 28 would fail.
    view.setImageCaps(QMargins(0, 0, 1, 0));
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(29, 2), QColor(Qt::blue));
    EXPECT_EQ(drawn.pixelColor(28, 2), QColor(Qt::green)); // the rest stretched, not the cap
    EXPECT_EQ(drawn.pixelColor(0, 2), QColor(Qt::red));
}

TEST(PlatformUi, ViewTagsFindTheFirstViewWithTheTag)
{
    QWidget root;
    auto* a = new QWidget(&root);
    auto* b = new QWidget(a);
    auto* c = new QWidget(&root);
    ViewTag::setTag(b, 7);
    ViewTag::setTag(c, 7);
    // c is a direct child of root and b a grandchild, so a search level by level would return c
    // instead.
    EXPECT_EQ(ViewTag::viewWithTag(&root, 7), b); // depth first, in the order added
    // The search begins with the root itself, and a view without a tag counts as 0, so looking for
    // 0 stops there at once.
    EXPECT_EQ(ViewTag::viewWithTag(&root, 0), &root);
    EXPECT_EQ(ViewTag::viewWithTag(&root, 8), nullptr);
    EXPECT_EQ(ViewTag::tag(a), 0);
}

TEST(PlatformUi, ScreenSizeIsASetting)
{
    // Expects the variable to be unset when the test starts; 375 by 667 is the built-in size.
    EXPECT_EQ(Screen::mainScreen().size(), QSize(375, 667));
    qputenv("CITYMEDIA_SCREEN_SIZE", "320x568");
    // The new value counts without a restart, so the variable is read again on later calls, and a
    // window made now takes its size from it.
    EXPECT_EQ(Screen::mainScreen().bounds(), QRect(0, 0, 320, 568));
    Window window;
    EXPECT_EQ(window.size(), QSize(320, 568));
    qputenv("CITYMEDIA_SCREEN_SIZE", "nonsense");
    // Text that does not parse as a size falls back to the built-in one instead of giving an empty
    // screen.
    EXPECT_EQ(Screen::mainScreen().size(), QSize(375, 667));
    // The environment belongs to the whole process; left set, the variable would change the screen
    // size for later tests.
    qunsetenv("CITYMEDIA_SCREEN_SIZE");
    EXPECT_EQ(Screen::parseSize(QStringLiteral("414x736")), QSize(414, 736));
}

TEST(PlatformUi, StatusBarSpinsWhileAnyNetworkActivityRuns)
{
    Application& app = Application::shared();
    // The activity count lives in the shared application, so an unbalanced begin from an earlier
    // test would spoil the checks below. Stop here in that case.
    ASSERT_FALSE(app.isNetworkActivityIndicatorVisible());
    auto* nav = new NavigationController(new ViewController);
    nav->topViewController()->setTitle(QStringLiteral("首页"));
    Window window;
    window.setRootViewController(nav);
    window.show();
    auto* indicator = window.statusBar()->findChild<ActivityIndicatorView*>(QStringLiteral("networkActivityIndicator"));
    ASSERT_TRUE(indicator);
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_TRUE(window.statusBar()->rect().contains(indicator->geometry()));

    QList<bool> changes;
    // The indicator is the connection's context object, so the connection ends when the window
    // destroys it.
    QObject::connect(&app, &Application::networkActivityIndicatorVisibleChanged, indicator,
                     [&changes](bool visible) { changes.append(visible); });
    app.beginNetworkActivity();
    app.beginNetworkActivity(); // two overlapping requests
    EXPECT_TRUE(indicator->isVisible() && indicator->isAnimating());
    testsupport::saveWidgetPicture(&window, QStringLiteral("platform-status-bar-activity"));
    app.endNetworkActivity();
    EXPECT_TRUE(app.isNetworkActivityIndicatorVisible()) << "the other request still runs";
    EXPECT_TRUE(indicator->isVisible());
    app.endNetworkActivity();
    EXPECT_FALSE(indicator->isVisible());
    // If this extra end took the count to -1, the next begin would only bring it back to 0 and the
    // indicator would stay hidden.
    app.endNetworkActivity(); // never below zero: the next begin shows it again
    app.beginNetworkActivity();
    EXPECT_TRUE(indicator->isVisible());
    app.endNetworkActivity();
    // Seven calls give four signals, because one is sent just when the count leaves or reaches
    // zero: the overlapping begin, the first end and the surplus end are silent.
    EXPECT_EQ(changes, (QList<bool>{true, false, true, false}));

    // A window made while requests run shows the indicator at once.
    app.beginNetworkActivity();
    Window later;
    later.show();
    EXPECT_TRUE(
        later.statusBar()->findChild<ActivityIndicatorView*>(QStringLiteral("networkActivityIndicator"))->isVisible());
    // Balances the last begin, so the shared count is back at zero for other tests.
    app.endNetworkActivity();
}

TEST(PlatformUi, AnOutlinedLabelDrawsItsShadowOnlyWhileItHasAColour)
{
    // White text on a white page: only a shadow makes it visible.
    QWidget page;
    page.resize(80, 40);
    page.setStyleSheet(QStringLiteral("background: white"));
    auto* label = new OutlinedLabel(&page);
    label->setGeometry(page.rect());
    label->setText(QStringLiteral("登录"));
    // A style sheet without a selector also applies to child widgets, so the label needs its own
    // transparent background over the page's white.
    label->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    // Renders the page afresh and counts pixels darker than middle grey. White text on white gives
    // 0, so a count above that must come from the shadow.
    const auto darkPixels = [&page] {
        const QImage image = page.grab().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        }
        return dark;
    };
    EXPECT_EQ(darkPixels(), 0);
    label->setShadowColor(Qt::black);
    label->setShadowOffset(QPointF(1, 0.5));
    label->setShadowBlur(0.7);
    // The exact number depends on the font and the blur, so the check asks for clearly more than a
    // few stray pixels.
    EXPECT_GT(darkPixels(), 10);
    // An invalid colour switches the shadow off. The effect object itself must go too, not merely
    // draw nothing.
    label->setShadowColor(QColor());
    EXPECT_EQ(label->graphicsEffect(), nullptr);
    EXPECT_EQ(darkPixels(), 0);
}

TEST(PlatformUi, AHairlinePaintsHalfAPointNotAWholeOne)
{
    QWidget host;
    host.resize(20, 6);
    host.setAutoFillBackground(true);
    QPalette palette = host.palette();
    palette.setColor(QPalette::Window, Qt::white);
    host.setPalette(palette);
    // A black half-point line on the lower half of pixel row 2.
    auto* line = new HairlineView(QRectF(2, 2.5, 16, 0.5), Qt::black, &host);
    // A widget covers whole pixels, so the line from y 2.5 to 3 gets the full row 2 as its
    // geometry, and the half height has to come from the painting.
    EXPECT_EQ(line->geometry(), QRect(2, 2, 16, 1));
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage picture = host.grab().toImage();
    // The neighbouring rows must stay untouched: the line may not spread its half coverage over
    // two rows.
    for (int y : {1, 3})
        EXPECT_EQ(picture.pixelColor(10, y), QColor(Qt::white)) << y;
    // Half coverage of black on white is about 127. The range of 91 to 164 leaves room for
    // rounding but excludes a full black or a missing line.
    const int grey = picture.pixelColor(10, 2).red();
    EXPECT_GT(grey, 90) << "not a whole black pixel";
    EXPECT_LT(grey, 165) << "but half of one";
}
