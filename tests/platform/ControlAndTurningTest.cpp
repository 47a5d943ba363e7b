// The control's touch events with their points, a first vertical drag handed to the list, the
// movie picture turned onto the window and back, fractional frames, labels that cut or shrink
// their text and upright sliders.
#include "platform/Control.h"
#include "platform/Label.h"
#include "platform/MoviePlayer.h"
#include "platform/MoviePlayerBackend.h"
#include "platform/MoviePlayerView.h"
#include "platform/ScrollView.h"
#include "platform/Slider.h"
#include "platform/ViewFrame.h"
#include "tests/support/ScriptedPlayerBackend.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <optional>
#include <numbers>

using platform::Control;

namespace {

struct TouchLog {
    explicit TouchLog(Control* control)
    {
        QObject::connect(control, &Control::touchDown, [this](QPointF p) { add("down", p); });
        QObject::connect(control, &Control::touchDragInside, [this](QPointF p) { add("in", p); });
        QObject::connect(control, &Control::touchDragOutside, [this](QPointF p) { add("out", p); });
        QObject::connect(control, &Control::touchUpInside, [this](QPointF p) { add("upIn", p); });
        QObject::connect(control, &Control::touchUpOutside, [this](QPointF p) { add("upOut", p); });
        QObject::connect(control, &Control::touchCancel, [this] { events << "cancel"; });
    }
    void add(const char* name, QPointF p) { events << QStringLiteral("%1 %2,%3").arg(name).arg(p.x()).arg(p.y()); }
    QStringList events;
};

} // namespace

TEST(Control, ReportsTouchesWithTheirPointsInsideAndOutside)
{
    QWidget window;
    window.resize(300, 300);
    auto* control = new Control(&window);
    control->setGeometry(50, 50, 100, 100);
    window.show();
    TouchLog log(control);

    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(control->isHighlighted());
    QTest::mouseMove(control, QPoint(30, 10));
    QTest::mouseMove(control, QPoint(130, 20));
    EXPECT_FALSE(control->isHighlighted());
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(130, 20));
    QTest::mousePress(control, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(log.events,
              (QStringList{"down 10,10", "in 30,10", "out 130,20", "upOut 130,20", "down 5,6", "upIn 5,6"}));

    log.events.clear();
    control->beginTouch(QPointF(1, 1));
    control->cancelTracking();
    control->endTouch(QPointF(1, 1)); // a cancelled touch has no release
    control->cancelTracking();
    EXPECT_EQ(log.events, (QStringList{"down 1,1", "cancel"}));
}

TEST(Control, AFirstVerticalDragInsideAListScrollsTheList)
{
    platform::ScrollView list;
    list.resize(200, 200);
    list.setContentSize(QSizeF(200, 1000));
    auto* control = new Control(list.contentView());
    control->setGeometry(0, 0, 200, 100);
    list.show();
    TouchLog log(control);

    control->beginTouch(QPointF(100, 80));
    control->moveTouch(QPointF(101, 40)); // up: the list takes the touch
    control->moveTouch(QPointF(101, 20));
    control->endTouch(QPointF(101, 20));
    EXPECT_EQ(log.events, (QStringList{"down 100,80", "cancel"}));
    EXPECT_GT(list.contentOffset().y(), 30);

    // Sideways first: the control keeps the touch.
    log.events.clear();
    const QPointF offset = list.contentOffset();
    control->beginTouch(QPointF(100, 80));
    control->moveTouch(QPointF(60, 82));
    control->moveTouch(QPointF(60, 40));
    control->endTouch(QPointF(60, 40));
    EXPECT_EQ(log.events.last(), "upIn 60,40");
    EXPECT_EQ(list.contentOffset(), offset);
}

TEST(MoviePlayerView, TurnsOntoTheWindowAQuarterTurnAndBack)
{
    QWidget window;
    window.resize(375, 667);
    QWidget page(&window);
    page.setGeometry(0, 0, 375, 667);
    auto* picture = new platform::MoviePlayerView(&page);
    picture->setGeometry(0, 20, 375, 210);
    auto* under = new QWidget(&page);
    under->setGeometry(0, 20, 375, 210);
    window.show();

    bool done = false;
    picture->turnOntoWindow(&window, 0.3, {under}, [&](bool) { done = true; });
    EXPECT_EQ(picture->parentWidget(), &window);
    EXPECT_EQ(under->parentWidget(), &window);
    EXPECT_EQ(picture->geometry(), QRect(0, 20, 375, 210)); // where it showed, until it moves
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    EXPECT_DOUBLE_EQ(picture->rotation(), std::numbers::pi / 2);
    EXPECT_EQ(picture->boundsSize(), QSizeF(667, 375));
    EXPECT_EQ(picture->turnedCentre(), QPointF(187.5, 333.5));
    EXPECT_EQ(picture->geometry(), window.rect());
    EXPECT_EQ(under->geometry(), window.rect());

    done = false;
    picture->turnBackInto(&page, QRect(0, 20, 375, 210), 0.3, {under}, [&](bool) { done = true; });
    EXPECT_EQ(picture->parentWidget(), &page);
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }));
    EXPECT_EQ(picture->rotation(), 0);
    EXPECT_EQ(picture->geometry(), QRect(0, 20, 375, 210));
    EXPECT_EQ(under->geometry(), QRect(0, 20, 375, 210));
    EXPECT_EQ(platform::MoviePlayerView::coveredRect(QPointF(10, 10), QSizeF(20, 4), std::numbers::pi / 2),
              QRectF(8, 0, 4, 20));
}

TEST(ViewFrame, KeepsFractionsAndStandsOnRoundedEdges)
{
    QWidget view;
    platform::ViewFrame::setFrame(&view, QRectF(7, 12.4, 98.6, 124.125));
    EXPECT_EQ(platform::ViewFrame::frame(&view), QRectF(7, 12.4, 98.6, 124.125));
    EXPECT_EQ(view.geometry(), QRect(7, 12, 99, 125)); // edges 7..105.6 and 12.4..136.525, rounded
    view.setGeometry(0, 0, 10, 10); // moved by other means: the widget's own geometry
    EXPECT_EQ(platform::ViewFrame::frame(&view), QRectF(0, 0, 10, 10));
}

TEST(LabelAndSlider, AOneLineTextThatDoesNotFitEndsInAnEllipsis)
{
    const QString longText = QStringLiteral("澄江路与望潮大道交叉口往青屿方向的施工路段");
    const struct {
        QString text;
        std::optional<Qt::TextElideMode> mode;
        bool cut;
    } cases[] = {
        {longText, std::nullopt, true}, // the phone's default: the end is cut
        {QStringLiteral("澄江路"), std::nullopt, false},
        {longText, Qt::ElideNone, false},
        {QStringLiteral("<b>") + longText + QStringLiteral("</b>"), std::nullopt, false}, // rich text: QLabel's
    };
    for (const auto& c : cases) {
        platform::Label label;
        label.resize(120, 20);
        if (c.mode)
            label.setLineBreakMode(*c.mode);
        label.setText(c.text);
        EXPECT_EQ(label.displayedText().endsWith(QChar(0x2026)), c.cut) << c.text.toStdString();
        EXPECT_EQ(label.text(), c.text);
        if (c.cut)
            EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.displayedText()), label.width());
    }
}

TEST(LabelAndSlider, ALabelShrinksItsTextToFitAndASliderStandsUpright)
{
    platform::Label label;
    label.resize(60, 20);
    label.setFont(QFont(label.font().family(), 18));
    label.setText(QStringLiteral("00:59:59 / 01:02:05"));
    EXPECT_EQ(label.displayedFont().pointSizeF(), label.font().pointSizeF());
    label.setAdjustsFontSizeToFitWidth(true);
    EXPECT_LT(label.displayedFont().pointSizeF(), label.font().pointSizeF());
    EXPECT_GE(label.displayedFont().pointSizeF(), 6);
    EXPECT_EQ(label.text(), QStringLiteral("00:59:59 / 01:02:05"));

    platform::Slider slider;
    slider.setOrientation(Qt::Vertical);
    slider.resize(20, 200);
    slider.setMinimumValue(0);
    slider.setMaximumValue(1);
    QSignalSpy changed(&slider, &platform::Slider::valueChanged);
    slider.moveToPoint(QPointF(10, 0));
    const float top = slider.value();
    slider.moveToPoint(QPointF(10, 200));
    EXPECT_LT(top, slider.value()); // the minimum at the top
    EXPECT_GE(changed.count(), 1);
}

TEST(MoviePlayer, PlayersMadeWithoutABackendTakeTheDefaultFactorys)
{
    testsupport::ScriptedPlayerBackend* made = nullptr;
    platform::MoviePlayer::setDefaultBackendFactory([&made] {
        auto backend = std::make_unique<testsupport::ScriptedPlayerBackend>();
        made = backend.get();
        return backend;
    });
    platform::MoviePlayer player;
    EXPECT_EQ(player.backend(), made);
    platform::MoviePlayer::setDefaultBackendFactory({});
    platform::MoviePlayer other;
    EXPECT_EQ(qobject_cast<testsupport::ScriptedPlayerBackend*>(other.backend()), nullptr);
}
