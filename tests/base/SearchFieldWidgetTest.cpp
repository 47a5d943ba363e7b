// The camera module's search field widget.
#include "base/VRTSearchTextFieldAndButtonView.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

namespace {

// Records what the search widget reports, with the field's text at each report.
class SearchReports : public QObject, public VRTSearchTextFieldAndButtonDelegate {
public:
    void searchButtonTouched(QWidget* sender, const QString& searchContent) override
    {
        reports << QStringLiteral("search:") + searchContent;
        senders << sender;
    }
    void searchButtonTouched() override { reports << QStringLiteral("touched"); }
    void searchTextFieldEditingChanged(platform::TextField* field) override
    {
        reports << QStringLiteral("edit:") + field->text();
    }
    QStringList reports;
    QList<QWidget*> senders;
};

} // namespace

TEST(CameraSearchField, OnlyTheButtonSearchesAndEveryEditIsReported)
{
    VRTSearchTextFieldAndButtonView widget;
    widget.resize(375, widget.sizeHint().height());
    widget.show();
    EXPECT_EQ(widget.sizeHint().height(), 56);
    SearchReports owner;
    widget.setDelegate(&owner);

    // An empty field still searches, with the empty text.
    widget.searchButton()->click();
    EXPECT_EQ(owner.reports, QStringList({"search:", "touched"}));
    EXPECT_EQ(owner.senders.value(0), widget.searchButton());

    owner.reports.clear();
    widget.searchField()->setFocus();
    QTest::keyClicks(widget.searchField(), QStringLiteral("ab"));
    QTest::keyClick(widget.searchField(), Qt::Key_Return);
    EXPECT_EQ(owner.reports, QStringList({"edit:a", "edit:ab", "edit:ab"}))
        << "the return key reports an edit, no search";
    EXPECT_FALSE(widget.searchField()->hasFocus());

    // The clear button reports before the text goes, then the emptied field.
    owner.reports.clear();
    QAction* clear = widget.searchField()->actions().value(0);
    ASSERT_NE(clear, nullptr);
    EXPECT_TRUE(clear->isVisible());
    clear->trigger();
    EXPECT_EQ(owner.reports, QStringList({"edit:ab", "edit:"}));
    EXPECT_TRUE(widget.searchField()->text().isEmpty());
    EXPECT_FALSE(clear->isVisible());

    widget.setDelegate(nullptr);
    widget.searchButton()->click(); // nobody to tell
    testsupport::saveWidgetPicture(&widget, QStringLiteral("camera-search-field"));
}
