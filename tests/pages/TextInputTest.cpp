// Every text input of the application's pages takes typing: each page is opened as users reach
// it, each of its visible inputs is clicked twice (a click on an input never takes the keyboard
// from it) and typed into with real key events, and the text is read back.
#include "features/cameras/VRTKeySearchSceneryViewController.h"
#include "features/cameras/VRTRoadSearchViewController.h"
#include "feedback/RIVorizavuAdditionViewController.h"
#include "platform/ClassRegistry.h"
#include "platform/KeyboardNotifier.h"
#include "platform/Storyboard.h"
#include "platform/ViewController.h"
#include "tests/features/community/CommunityTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <functional>

namespace {

using PageMaker = std::function<platform::ViewController*()>;

// The returned function keeps only the pointer, so className has to outlive it; the string
// literals in the tables do. The object is created when the function is called, so a table row
// costs nothing until its turn comes.
PageMaker registered(const char* className)
{
    return [className] { return platform::ClassRegistry::shared().create(QString::fromLatin1(className)); };
}

// Captures both pointers as registered() does, and looks the storyboard up anew on each call. A
// storyboard that is not found gives nullptr, which the caller's ASSERT_NE reports under the row's
// name.
PageMaker scene(const char* storyboard, const char* identifier)
{
    return [storyboard, identifier]() -> platform::ViewController* {
        auto board = platform::Storyboard::storyboardWithName(QString::fromLatin1(storyboard));
        return board ? board->instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier)) : nullptr;
    };
}

struct PageRow {
    const char* name;
    PageMaker make;
    // A lower bound: the test compares with EXPECT_GE, so a page may show more inputs than this,
    // and the extra ones are clicked and typed into as well.
    int inputs; // the text inputs the page shows when it opens
    // An index into the list of visibleInputs(). The default -1 equals no index, so nothing is
    // skipped; the violation query sets 0, and its first input is left out of the clicks and the
    // typing.
    int fromAList = -1; // an input that is filled from a picker instead of the keyboard
};

// QPlainTextEdit and QTextEdit do not derive from each other, so each needs a cast of its own. A
// widget of another kind gives an empty text, which can't end with the typed digits and so fails
// the check instead of passing unnoticed.
QString textOf(QWidget* input)
{
    if (auto* line = qobject_cast<QLineEdit*>(input))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(input))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(input))
        return rich->toPlainText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(input))
        return spin->text();
    return {};
}

// A spin box matches no branch and keeps its text, so callers can't count on an empty input
// afterwards; the typing test compares only the end of the text.
void clear(QWidget* input)
{
    if (auto* line = qobject_cast<QLineEdit*>(input))
        line->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(input))
        plain->clear();
    else if (auto* rich = qobject_cast<QTextEdit*>(input))
        rich->clear();
}

// Where a click lands: the viewport of a text edit, the input itself otherwise.
QWidget* clickTarget(QWidget* input)
{
    // In a scroll area the viewport is the child that gets the mouse events, while the keyboard
    // focus belongs to the edit around it. The test therefore clicks this widget but compares the
    // focus with the input.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(input))
        return area->viewport();
    return input;
}

// The text inputs a user sees on the page, in the order they were made.
QList<QWidget*> visibleInputs(QWidget* view)
{
    QList<QWidget*> inputs;
    // The search goes down through all levels of children. isVisible() is true only when the
    // ancestors are shown too, so the page must already be in a shown window and laid out; before
    // that the list would come back empty.
    for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (platform::KeyboardNotifier::isTextInput(widget) && widget->isVisible() && widget->isEnabled()
            && widget->width() > 0 && widget->height() > 0)
            inputs.append(widget);
    }
    return inputs;
}

} // namespace

TEST(TextInput, EveryInputOfEveryPageTakesTypingAfterTwoClicks)
{
    featuretest::StandInServers platformServers;
    communitytest::Station station;
    // Unlike the test of the search pages below, this one logs in, and does so before the first
    // page is made.
    communitytest::Station::logIn();
    featuretest::NavigationWindow window;

    const PageRow pages[] = {
        {"city login", scene("Mine", "LoginViewController"), 2},
        {"product-line login", scene("MineProductLine", "LoginViewController"), 2},
        {"registration", scene("Mine", "registerViewControllerID"), 3},
        {"simple registration", scene("MineProductLine", "SimpleRegisterViewController"), 2},
        {"binding", scene("Mine", "BindingViewControllerID"), 2},
        {"password recovery", scene("Mine", "ForgetPasswordViewController"), 1},
        {"password change", scene("Mine", "ModifyPasswordViewController"), 2},
        {"nickname", scene("Mine", "ModifyNameViewController"), 1},
        {"age", scene("Mine", "ModifyAgeViewController"), 1},
        {"invitation code", scene("Mine", "AddCodeViewController"), 1},
        {"settings suggestion", scene("ZRQuenlowenSetting", "Suggest"), 1},
        {"city selection", registered("ZRCitySelectViewController"), 1},
        {"video search", registered("QNVideoSearchController"), 1},
        {"programme search", registered("QNVideoSearchViewController"), 1},
        {"audio search", registered("QNAudioSearch_vodController"), 1},
        {"hotline search", registered("QNHotlineSearchController"), 1},
        {"community compose", registered("QNComposeViewController"), 1},
        {"survey suggestion", registered("QNInvestigationSuggestViewController"), 1},
        {"violation query", scene("ViolationQueries", "ViolationQueriesID"), 3, 0},
        {"road report", scene("ZRRoadCondition", "ZRRoadBroadcastPublishViewControllerID"), 1},
        {"scenery search", scene("Scenery", "ScenerySearch"), 1},
        {"road camera search", [] { return new VRTRoadSearchViewController; }, 1},
        {"scenery keyword search", [] { return new VRTKeySearchSceneryViewController(QStringLiteral("海")); }, 1},
        {"photo publish", scene("RarUzudOvo", "RarUzudOvoPhotoPublishViewControllerID"), 1},
        {"feedback form",
         [] {
             return new RIVorizavuAdditionViewController(QStringLiteral("citymedia"), QColor(0x2f, 0x78, 0xc4),
                                                         QStringLiteral("意见反馈"), QStringLiteral("返回"),
                                                         QStringLiteral("提交"), 18, 14, Qt::white);
         },
         1},
    };
    // Digits suit inputs meant for numbers, such as an age or a phone number, as well as free
    // text, so one string serves all rows.
    const QString typed = QStringLiteral("13579");
    for (const PageRow& row : pages) {
        SCOPED_TRACE(row.name);
        platform::ViewController* page = row.make();
        // A fatal failure returns from the test, so the rows after a page that can't be made are
        // not run. The other checks in the loop only record a failure and go on.
        ASSERT_NE(page, nullptr);
        window.push(page);
        // Lets the pushed page be shown and laid out, since the inputs are picked by their
        // visibility and size next.
        testsupport::processEvents();
        // Taken once per page: an input that appears only after a click or some typing is not
        // visited.
        const QList<QWidget*> inputs = visibleInputs(page->view());
        EXPECT_GE(inputs.size(), row.inputs);
        for (int i = 0; i < inputs.size(); ++i) {
            if (i == row.fromAList)
                continue;
            QWidget* input = inputs.at(i);
            SCOPED_TRACE(input->metaObject()->className());
            // Text that the page filled in beforehand could use up a length limit and keep the
            // typed digits out.
            clear(input);
            QWidget* target = clickTarget(input);
            // A point in the target's own coordinates; it has to be mapped to the window before
            // childAt() can look it up there.
            const QPoint middle = target->rect().center();
            // The second click finds the input already focused, so a page that takes the focus
            // away on a repeated click fails here, and the message tells which of the two did it.
            for (int click = 0; click < 2; ++click) {
                QTest::mouseClick(target, Qt::LeftButton, {}, middle);
                testsupport::processEvents();
                // Used for the failure message only: it names the widget found at the clicked
                // point, which helps when something lies over the input.
                const QWidget* under = window.window.childAt(target->mapTo(&window.window, middle));
                EXPECT_EQ(QApplication::focusWidget(), input) << "after click " << click + 1 << "; the point shows "
                                                              << (under ? under->metaObject()->className() : "nothing");
            }
            // The keys go to whatever holds the focus, as they do for a user, not straight to the
            // input. If the focus went elsewhere, the digits are missing from the input below.
            QWidget* focus = QApplication::focusWidget();
            // keyClicks() needs a widget. The failure is not fatal, so the page's other inputs
            // still get their turn.
            if (!focus) {
                ADD_FAILURE() << "no input has the keyboard";
                continue;
            }
            QTest::keyClicks(focus, typed);
            testsupport::processEvents();
            EXPECT_TRUE(textOf(input).endsWith(typed)) << textOf(input).toStdString();
        }
        // Leaves only the root on the stack, without an animation to wait for, so that the next
        // row's page opens from the same state.
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}

// No click is made here: the page itself has to put the focus in its search field. The inputs
// counts in the table are not read by this test.
TEST(TextInput, SearchPagesHandTheFirstKeysToTheirBarWhenTheyOpen)
{
    featuretest::StandInServers platformServers;
    communitytest::Station station;
    featuretest::NavigationWindow window;
    const PageRow pages[] = {
        {"video search", registered("QNVideoSearchController"), 1},
        {"programme search", registered("QNVideoSearchViewController"), 1},
        {"audio search", registered("QNAudioSearch_vodController"), 1},
        {"hotline search", registered("QNHotlineSearchController"), 1},
    };
    for (const PageRow& row : pages) {
        SCOPED_TRACE(row.name);
        platform::ViewController* page = row.make();
        ASSERT_NE(page, nullptr);
        window.push(page);
        // The focus may arrive some time after the push, and until then may be null or rest
        // outside the page. The wait ends only when a text input within this page's view has it.
        ASSERT_TRUE(testsupport::waitUntil([&] {
            QWidget* focus = QApplication::focusWidget();
            return focus && page->view()->isAncestorOf(focus) && platform::KeyboardNotifier::isTextInput(focus);
        }));
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(field);
        QTest::keyClicks(field, QStringLiteral("13579"));
        // Nothing clears the field first, so the exact comparison also shows that it opened empty
        // and lost no key.
        EXPECT_EQ(field->text(), QStringLiteral("13579"));
        EXPECT_TRUE(platform::KeyboardNotifier::shared().isKeyboardVisible());
        window.navigation->popToRootViewControllerAnimated(false);
        testsupport::processEvents();
    }
}
