/*
 * Drives the small shared widgets through public calls and simulated mouse and key input, then
 * reads back text, visibility, geometry or pixels. Each test builds its own objects, so none
 * depends on another having run. Expected layouts are written as plain numbers, so a changed
 * margin or gap in a widget fails here. Several tests also pin down lifetimes: delegates and pages
 * may be deleted while a widget or holder still refers to them.
 */
#include "base/ButtonDoubleBackgroundColor.h"
#include "base/GWItemAndViewInfo.h"
#include "base/GWSingleArrayDataSource.h"
#include "base/QNButton.h"
#include "base/QNNoHighlightButton.h"
#include "base/QNSearchBar.h"
#include "base/QNTextView.h"
#include "base/ZREmptyDataShowView.h"
#include "platform/Button.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/TextField.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

// Follows one editing session: starting to edit shows the cancel button, clicking it and pressing
// Return search, and moving the focus away empties the text and hides the button.
TEST(QNSearchBar, CancelButtonSearchesThenEndingEditingClears)
{
    QWidget window;
    window.resize(320, 200);
    // The bar and the button are children of the window, which deletes them when the test ends.
    auto* bar = new QNSearchBar(&window);
    auto* elsewhere = new QPushButton(&window);
    elsewhere->move(0, 100);
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    window.show();
    struct Owner : QObject, QNSearchBarSearching {
        QStringList searches;
        void searchBy(const QString& text) override { searches << text; }
    } owner;
    EXPECT_EQ(bar->placeholder(), QStringLiteral("输入关键词搜索"));
    EXPECT_EQ(bar->backgroundView(), nullptr) << "the background is removed";
    EXPECT_TRUE(bar->searchField()->styleSheet().contains(QStringLiteral("border-radius: 6px")));

    bar->search(); // no owner yet: nothing
    bar->setMyDelegate(&owner);
    ASSERT_TRUE(bar->searchField()->becomeFirstResponder());
    EXPECT_TRUE(bar->cancelButton()->isVisible());
    EXPECT_EQ(bar->cancelButton()->title(), QStringLiteral("搜索"));
    EXPECT_EQ(bar->cancelButton()->titleColor(), QColor("#f97070"));
    bar->searchField()->insert(QStringLiteral("交通"));
    bar->cancelButton()->click();
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    elsewhere->setFocus();
    // Three actions, two searches: the click and Return each give the text once, and losing the
    // focus adds none. The second entry still holds the text, so the first search did not clear
    // it.
    EXPECT_EQ(owner.searches, (QStringList{QStringLiteral("交通"), QStringLiteral("交通")}));
    EXPECT_TRUE(bar->text().isEmpty());
    EXPECT_FALSE(bar->cancelButton()->isVisible());

    bar->resign();
    EXPECT_TRUE(bar->searchField()->testAttribute(Qt::WA_TransparentForMouseEvents));

    // A delegate that goes first is no longer reached.
    auto* leaving = new Owner;
    // Deleting the delegate must make myDelegate() null by itself, because the search() that
    // follows would otherwise call into a destroyed object.
    bar->setMyDelegate(leaving);
    EXPECT_EQ(bar->myDelegate(), leaving);
    delete leaving;
    EXPECT_EQ(bar->myDelegate(), nullptr);
    bar->search();
    bar->setMyDelegate(nullptr);
}

// The placeholder label shows exactly while the text is empty, whether the text changes through
// setText or through key presses. Both routes are tried, since a fix to one could leave the other
// stale.
TEST(QNTextView, PlaceholderFollowsTheTextFromTypingAndFromCode)
{
    QNTextView view;
    view.resize(300, 120);
    view.setPlaceholder(QStringLiteral("说点什么吧"));
    view.show();
    EXPECT_TRUE(view.label()->isVisible());
    EXPECT_EQ(view.label()->pos(), QPoint(7, 7));
    // The width limit comes from the screen, less 32 points, and not from the 300 points of the
    // view.
    EXPECT_LE(view.label()->width(), platform::Screen::mainScreen().width() - 32);
    view.setText(QStringLiteral("路况很好"));
    EXPECT_FALSE(view.label()->isVisible());
    view.setText({});
    EXPECT_TRUE(view.label()->isVisible());
    ASSERT_TRUE(view.becomeFirstResponder());
    QTest::keyClicks(&view, QStringLiteral("a"));
    EXPECT_FALSE(view.label()->isVisible());
    QFont big = view.font();
    big.setPixelSize(20);
    view.setFont(big);
    EXPECT_EQ(view.label()->font().pixelSize(), 14) << "the label keeps its own font";
}

// Content 300 wide puts the title from 18 to 258 and the 20 wide image from 261 to 281, so 3
// points part them. Both take the full height of 44.
TEST(QNButton, TitleFromTheLeftImageAtTheRightAndNoHighlight)
{
    QNButton button;
    button.resize(300, 44);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    button.setImage(image);
    EXPECT_EQ(button.titleRectForContentRect(QRectF(0, 0, 300, 44)), QRectF(18, 0, 240, 44));
    EXPECT_EQ(button.imageRectForContentRect(QRectF(0, 0, 300, 44)), QRectF(261, 0, 20, 44));
    EXPECT_EQ(button.titleColor(), QColor("#111111"));
    EXPECT_EQ(button.font().pixelSize(), 16);

    button.show();
    int clicks = 0;
    QObject::connect(&button, &platform::Button::clicked, [&] { ++clicks; });
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // Checked between press and release, the only moment at which a highlight would show.
    EXPECT_NE(button.currentState(), platform::ControlState::Highlighted);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks, 1);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
    // The release at x = 400 lies outside the 300 wide button, so the count stays at 1.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(400, 10));
    EXPECT_EQ(clicks, 1) << "released outside: no click";
}

TEST(ButtonDoubleBackgroundColor, StatesGetImagesOfTheButtonsSize)
{
    platform::Button button;
    // Sized before the colours are set, because the images are expected to have the button's size.
    // That size is compared in device-independent units, so it holds on a screen with any pixel
    // ratio.
    button.resize(80, 30);
    ButtonDoubleBackgroundColor::civra_setBackgroundColor(&button, Qt::red, Qt::darkRed);
    ButtonDoubleBackgroundColor::civra_setBackgroundColorDisabled(&button, Qt::gray);
    const QImage normal = button.backgroundImage();
    EXPECT_EQ(normal.deviceIndependentSize().toSize(), QSize(80, 30));
    EXPECT_EQ(normal.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(button.backgroundImage(platform::ControlState::Highlighted).pixelColor(1, 1), QColor(Qt::darkRed));
    EXPECT_EQ(button.backgroundImage(platform::ControlState::Disabled).pixelColor(1, 1), QColor(Qt::gray));
}

// The first line starts at the given top of 100, and the second at 100 + 14 + 4 = 118. With a 50
// high image the first line moves down to 100 + 50 + 14 = 164. The lines are as wide as the
// screen, not as the 320 wide view.
TEST(ZREmptyDataShowView, LinesFollowTheImageOrStartAtTheTop)
{
    const int screen = platform::Screen::mainScreen().width();
    ZREmptyDataShowView plain(QRect(0, 0, 320, 400), QImage(),
                              {QStringLiteral("还没有人发表过评论"), QStringLiteral("你来做第一名吧")}, 100, QSizeF(),
                              14, QColor(181, 181, 181, 181));
    const QList<QLabel*> labels = plain.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels[0]->geometry(), QRect(0, 100, screen, 14));
    EXPECT_EQ(labels[1]->geometry(), QRect(0, 118, screen, 14));
    EXPECT_EQ(plain.palette().color(QPalette::Window), QColor(248, 250, 252));

    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::gray);
    ZREmptyDataShowView withImage(QRect(0, 0, 320, 400), image, {QStringLiteral("暂时没有相关收藏")}, 100,
                                  QSizeF(50, 50), 14, Qt::gray);
    EXPECT_EQ(withImage.findChild<QLabel*>()->y(), 100 + 50 + 14);
}

TEST(GWSingleArrayDataSource, OneRowPerItemConfiguredByTheBlock)
{
    QVariantList items{QStringLiteral("新闻"), QStringLiteral("路况")};
    // The block receives a plain QWidget. The cast holds only because the same identifier, "cell",
    // is registered below for TableViewCell; registering another class there would make it
    // invalid.
    GWSingleArrayDataSource source(items, QStringLiteral("cell"), [](QWidget* cell, const QVariant& item) {
        static_cast<platform::TableViewCell*>(cell)->textLabel()->setText(item.toString());
    });
    // Declared after the source, so the table is destroyed first and does not outlive the data
    // source it points to.
    platform::TableView table;
    table.resize(320, 300);
    table.registerClass<platform::TableViewCell>(QStringLiteral("cell"));
    table.setDataSource(&source);
    table.show();
    EXPECT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(table.cellForRowAtIndexPath({0, 1})->textLabel()->text(), QStringLiteral("路况"));
    EXPECT_EQ(source.itemAtIndexPath({7, 0}), QVariant(QStringLiteral("新闻"))) << "the section is not used";
    // A row past the end gives an invalid QVariant instead of reading outside the list.
    EXPECT_FALSE(source.itemAtIndexPath({0, 5}).isValid());
    // The new list goes in first and the reload follows, so that the table counts three rows from
    // the new items.
    source.setItems(items << QStringLiteral("图片"));
    table.reloadData();
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    static_assert(!std::is_default_constructible_v<GWSingleArrayDataSource>);
}

// The holder does not keep the page alive: once the page is deleted elsewhere, view() gives null
// and no dangling pointer.
TEST(GWItemAndViewInfo, HoldsTitleAndPage)
{
    GWItemAndViewInfo info;
    auto* page = new QWidget;
    info.setTitle(QStringLiteral("热门"));
    info.setView(page);
    EXPECT_EQ(info.view(), page);
    delete page;
    EXPECT_EQ(info.view(), nullptr);
}
