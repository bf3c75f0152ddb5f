#include "ui/controls/UTSlider.h"
#include "ui/controls/UTSliderDelegate.h"

#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingDelegate : UTSliderDelegate {
    std::vector<double> values;
    std::vector<uint64_t> ticks;
    void sliderValueDidChanged(UTSlider*, double value) override { values.push_back(value); }
    void sliderTickMarkDidChanged(UTSlider*, uint64_t tick) override { ticks.push_back(tick); }
};

// A horizontal slider 300 wide: track 10..290, tick frame 30..270 (radius 10, padding 20).
struct SliderFixture : ::testing::Test {
    UTSlider slider;
    RecordingDelegate delegate;
    int detected = 0;
    SliderFixture() {
        slider.resize(300, 30);
        slider.setDelegate(&delegate);
        slider.setMouseEventDetect([this](UTSlider*) { ++detected; });
    }
};

} // namespace

TEST(UTSlider, SetValueClampsAndPicksTheNearestTickMark) {
    struct Case {
        uint64_t ticks;
        double value;
        double storedValue;
        uint64_t tick;
    } cases[] = {
        {0, -0.2, 0.0, 0},  {0, 1.7, 1.0, 0}, {0, 0.42, 0.42, 0}, {5, 0.6, 0.6, 2},   {5, 0.37, 0.37, 1},
        {5, 0.38, 0.38, 2}, {5, 5.0, 1.0, 4}, {3, 0.74, 0.74, 1}, {3, 0.76, 0.76, 2}, {1, 0.9, 0.9, 0},
    };
    for (const Case& c : cases) {
        UTSlider slider;
        slider.setNumberOnTickMarks(c.ticks);
        slider.setValue(c.value);
        EXPECT_DOUBLE_EQ(slider.value(), c.storedValue) << c.ticks << " ticks, value " << c.value;
        EXPECT_EQ(slider.currentTickMark(), c.tick) << c.ticks << " ticks, value " << c.value;
    }
}

TEST(UTSlider, SetCurrentTickMarkSetsTheValueAndClampsThePastTheLast) {
    UTSlider slider;
    slider.setNumberOnTickMarks(5);
    slider.setCurrentTickMark(3);
    EXPECT_DOUBLE_EQ(slider.value(), 0.75);
    slider.setCurrentTickMark(9);
    EXPECT_EQ(slider.currentTickMark(), 4u);
    EXPECT_DOUBLE_EQ(slider.value(), 1.0);
}

TEST(UTSlider, FewerThanTwoTickMarksIgnoreTickCallsAndHaveNoTickPositions) {
    for (uint64_t ticks : {0u, 1u}) {
        UTSlider slider;
        slider.resize(300, 30);
        slider.setNumberOnTickMarks(ticks);
        slider.setValue(0.3);
        slider.setCurrentTickMark(1);
        EXPECT_DOUBLE_EQ(slider.value(), 0.3) << ticks;
        EXPECT_EQ(slider.currentTickMark(), 0u) << ticks;
        EXPECT_FALSE(slider.centerPointAtTickMarkIndex(0)) << ticks;
        // Drawing such a slider divides by nothing.
        EXPECT_FALSE(slider.grab().isNull());
    }
}

TEST(UTSlider, TickMarksSpreadOverTheBoundsLessRadiusAndPadding) {
    UTSlider slider;
    slider.resize(300, 30);
    slider.setNumberOnTickMarks(5);
    EXPECT_EQ(slider.tickmarkFrameByRect(QRectF(0, 0, 300, 30)), QRectF(30, 0, 240, 30));
    EXPECT_EQ(*slider.centerPointAtTickMarkIndex(0), QPointF(30, 15));
    EXPECT_EQ(*slider.centerPointAtTickMarkIndex(2), QPointF(150, 15));
    EXPECT_EQ(*slider.centerPointAtTickMarkIndex(4), QPointF(270, 15));
    EXPECT_EQ(*slider.centerPointAtTickMarkIndex(1, QRectF(100, 0, 300, 30)), QPointF(190, 15));
    // A vertical slider counts from the bottom.
    slider.setVertical(true);
    slider.resize(30, 300);
    EXPECT_EQ(*slider.centerPointAtTickMarkIndex(0), QPointF(15, 270));
    EXPECT_EQ(*slider.centerPointAtTickMarkIndex(4), QPointF(15, 30));
}

TEST_F(SliderFixture, PressAndDragSnapToTheNearestTickAndTellThePageDuringTheDrag) {
    slider.setNumberOnTickMarks(5);
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(95, 15)); // 65 of 240: tick 1.08
    EXPECT_TRUE(slider.highlighted());
    EXPECT_EQ(slider.currentTickMark(), 1u);
    QMouseEvent drag(QEvent::MouseMove, QPointF(155, 15), slider.mapToGlobal(QPointF(155, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &drag);
    EXPECT_EQ(slider.currentTickMark(), 2u);
    // Dragging past the end keeps the last tick.
    QMouseEvent past(QEvent::MouseMove, QPointF(900, 15), slider.mapToGlobal(QPointF(900, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &past);
    EXPECT_EQ(slider.currentTickMark(), 4u);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(900, 15));
    EXPECT_FALSE(slider.highlighted());
    EXPECT_EQ(delegate.ticks, (std::vector<uint64_t>{1, 2, 4}));
    EXPECT_TRUE(delegate.values.empty());
    EXPECT_EQ(detected, 3);
}

TEST_F(SliderFixture, ContinuousSliderTakesThePointOverTheTrackClamped) {
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(80, 15)); // (80 - 10) / 280
    EXPECT_DOUBLE_EQ(slider.value(), 0.25);
    QMouseEvent before(QEvent::MouseMove, QPointF(-40, 15), slider.mapToGlobal(QPointF(-40, 15)),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&slider, &before);
    EXPECT_DOUBLE_EQ(slider.value(), 0.0);
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(-40, 15));
    EXPECT_EQ(delegate.values, (std::vector<double>{0.25, 0.0}));
    EXPECT_EQ(detected, 2);
}

TEST_F(SliderFixture, KnobSitsOnTheCurrentTickOnlyWhenTickValuesAreAllTheSliderAllows) {
    slider.setNumberOnTickMarks(5);
    slider.setCurrentTickMark(1);
    EXPECT_EQ(slider.knobCenter(), QPointF(80, 15)); // value 0.25 over the track 10..290
    slider.setAllowsTickMarkValuesOnly(true);
    EXPECT_EQ(slider.knobCenter(), QPointF(90, 15));
}

TEST_F(SliderFixture, ArrowsMoveOneTickHomeAndEndGoToTheEndsAndThePageHearsEachChange) {
    slider.setNumberOnTickMarks(3);
    slider.setCurrentTickMark(1);
    struct Case {
        Qt::Key key;
        uint64_t tick;
        bool heard;
    } cases[] = {{Qt::Key_Right, 2, true}, {Qt::Key_Up, 2, false},   {Qt::Key_Left, 1, true},
                 {Qt::Key_Down, 0, true},  {Qt::Key_Left, 0, false}, {Qt::Key_End, 2, true},
                 {Qt::Key_Home, 0, true}};
    for (const Case& c : cases) {
        const int before = detected;
        const size_t told = delegate.ticks.size();
        QTest::keyClick(&slider, c.key);
        EXPECT_EQ(slider.currentTickMark(), c.tick) << c.key;
        EXPECT_EQ(detected - before, c.heard ? 1 : 0) << c.key;
        EXPECT_EQ(delegate.ticks.size() - told, c.heard ? 1u : 0u) << c.key;
    }
}

TEST_F(SliderFixture, ContinuousSliderStepsATwentiethByKey) {
    slider.setValue(0.5);
    QTest::keyClick(&slider, Qt::Key_Right);
    EXPECT_NEAR(slider.value(), 0.55, 1e-9);
    ASSERT_EQ(delegate.values.size(), 1u);
    EXPECT_NEAR(delegate.values.back(), 0.55, 1e-9);
}

TEST(UTSlider, TakesTheKeyboardFocus) {
    UTSlider slider;
    EXPECT_TRUE(slider.focusPolicy() & Qt::TabFocus);
}
