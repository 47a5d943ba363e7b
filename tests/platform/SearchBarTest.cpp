/*
 * Takes one search bar in a shown window through typing, searching, cancelling and losing focus,
 * and compares the delegate's whole event list at the end. The order of the steps therefore
 * matters: a step added or moved changes the expected list.
 */
#include "platform/SearchBar.h"
#include "platform/Button.h"
#include "platform/SearchBarDelegate.h"
#include "platform/TextField.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace platform;

TEST(SearchBar, EditingSearchAndCancelReachTheDelegate)
{
    QWidget window;
    window.resize(320, 200);
    auto* bar = new SearchBar(&window);
    auto* elsewhere = new QPushButton(&window);
    elsewhere->setGeometry(0, 100, 50, 30);
    // Needs to accept focus, because moving the focus here is what takes it from the search field.
    elsewhere->setFocusPolicy(Qt::StrongFocus);
    window.show();
    struct Delegate : SearchBarDelegate {
        QStringList events;
        void searchBarTextDidBeginEditing(SearchBar*) override { events << "begin"; }
        void searchBarTextDidEndEditing(SearchBar*) override { events << "end"; }
        void searchBarSearchButtonClicked(SearchBar* b) override { events << "search:" + b->text(); }
        void searchBarCancelButtonClicked(SearchBar*) override { events << "cancel"; }
    } delegate;
    bar->setDelegate(&delegate);
    bar->setPlaceholder(QStringLiteral("输入关键词搜索"));
    EXPECT_EQ(bar->searchField()->placeholderText(), QStringLiteral("输入关键词搜索"));

    ASSERT_TRUE(bar->searchField()->becomeFirstResponder());
    QTest::keyClicks(bar->searchField(), QStringLiteral("news"));
    QTest::keyClick(bar->searchField(), Qt::Key_Return);
    // The magnifier in the field searches too (a desktop has no keyboard search key).
    QToolButton* magnifier = nullptr;
    // The magnifier is found through the action it shows, since the field may hold other tool
    // buttons.
    for (QToolButton* button : bar->searchField()->findChildren<QToolButton*>())
        if (button->defaultAction() == bar->searchAction())
            magnifier = button;
    ASSERT_NE(magnifier, nullptr);
    EXPECT_TRUE(magnifier->isVisible());
    EXPECT_LT(magnifier->x(), bar->searchField()->width() / 2) << "at the field's left";
    QTest::mouseClick(magnifier, Qt::LeftButton);
    EXPECT_FALSE(bar->cancelButton()->isVisible());
    bar->setShowsCancelButton(true);
    EXPECT_TRUE(bar->cancelButton()->isVisible());
    EXPECT_EQ(bar->cancelButton()->title(), QStringLiteral("取消"));
    bar->cancelButton()->click();
    elsewhere->setFocus();
    // Two searches, one from the return key and one from the magnifier. No "end" stands between
    // them, so searching leaves the field in editing.
    EXPECT_EQ(delegate.events, (QStringList{"begin", "search:news", "search:news", "cancel", "end"}));
}
