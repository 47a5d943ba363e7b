// The plain view's layout passes, the slider's value from touches, and button content aligned
// to an edge.
#include "platform/Button.h"
#include "platform/Slider.h"
#include "platform/View.h"
#include "tests/support/TestHelpers.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

// Rebuilds a child on every pass and asks for another pass while laying out.
class RebuildingView : public platform::View {
public:
    QWidget* child = nullptr;

protected:
    void layoutSubviews() override
    {
        // Deleting null on the first pass does nothing. Later passes replace the child, so a
        // pointer to it kept from before a pass is no longer valid.
        delete child;
        child = new QWidget(this);
        // One point in from each side: a view of 100 by 50 gives a child at 1, 1 of 98 by 48.
        child->setGeometry(rect().adjusted(1, 1, -1, -1));
        setNeedsLayout();
    }
};

} // namespace

TEST(View, PassesRunOnResizeAndOnceForManyRequestsNeverFromTheirOwnPass)
{
    RebuildingView view;
    view.resize(100, 50);
    // The view is still hidden, and Qt holds back resize events of hidden widgets, so this call
    // runs the pass.
    view.layoutIfNeeded();
    EXPECT_EQ(view.layoutPasses(), 1);
    EXPECT_EQ(view.child->geometry(), QRect(1, 1, 98, 48));
    view.layoutIfNeeded();
    testsupport::processEvents();
    EXPECT_EQ(view.layoutPasses(), 1) << "a request from within a pass causes no other";

    view.setNeedsLayout();
    view.setNeedsLayout();
    testsupport::processEvents();
    // The two requests are merged into one pass, run from the event loop: the count goes from 1 to
    // 2.
    EXPECT_EQ(view.layoutPasses(), 2);
    view.show();
    view.resize(120, 50);
    // Showing and resizing add a single pass between them, and it has run by the time resize
    // returns.
    EXPECT_EQ(view.layoutPasses(), 3);
    EXPECT_EQ(view.child->geometry(), QRect(1, 1, 118, 48));
}

TEST(Slider, TouchesMoveTheValueAndReportItCodeDoesNot)
{
    platform::Slider slider;
    slider.resize(114, 20); // a 14-point thumb travels 100 points
    QList<float> reported;
    QObject::connect(&slider, &platform::Slider::valueChanged, [&](float v) { reported << v; });
    slider.setValue(0.25f);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    // A quarter of the 100 points of travel puts the left edge at 25, and (20 - 14) / 2 = 3
    // centres the thumb vertically.
    EXPECT_EQ(slider.thumbRect(), QRectF(25, 3, 14, 14));
    slider.setValue(3);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f) << "kept within its range";
    EXPECT_TRUE(reported.isEmpty());
    // The thumb stands at 100 to 114 here, so the press lands outside it and moves its centre to
    // 57: (57 - 7) / 100 = 0.5.
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(57, 10));
    // Left of the track, so the value stops at 0. The release at the same point reports nothing
    // more.
    QTest::mouseMove(&slider, QPoint(-40, 10));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(-40, 10));
    EXPECT_EQ(reported, (QList<float>{0.5f, 0.0f}));
}

TEST(Button, ContentAlignedToAnEdgeMovesByTheWholeInset)
{
    platform::Button button;
    button.resize(200, 44);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    button.setImage(image);
    button.setTitle(QStringLiteral("title"));
    const QRectF content(0, 0, 200, 44);
    button.setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    EXPECT_EQ(button.imageRectForContentRect(content).left(), 0);
    button.setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    // The title follows the image, which is 20 wide, and the inset adds 5: 25.
    EXPECT_EQ(button.titleRectForContentRect(content).left(), 25);
    button.setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Right);
    EXPECT_EQ(button.titleRectForContentRect(content).right(), 200);
    button.setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Center);
    // Only the sign is checked, because the centred position depends on the title's width in the
    // current font.
    EXPECT_GT(button.imageRectForContentRect(content).left(), 0);
}
