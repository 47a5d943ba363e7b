#pragma once

// What the travel tests share: the station with the travel stand-in, a text measure of fixed
// sizes (10 points a character, lines 20 high) so layouts are exact, and the travel pages' ways
// in.
#include "features/travel/QNTravelTextMeasure.h"
#include "tests/features/community/CommunityTestSupport.h"
#include "tests/support/TakenAnswers.h"
#include "tools/standin/TravelApiStandIn.h"


#include <cmath>

namespace traveltest {

// Every character 10 wide, every line 20 high.
class FixedMeasure : public QNTravelTextMeasure {
public:
    QSizeF lineSize(const QString& text, const QFont&) const override { return QSizeF(10.0 * text.size(), 20); }
    QSizeF fitSize(const QString& text, const QFont&, double lineSpacing, int maximumLines, double width) const override
    {
        if (text.isEmpty())
            return QSizeF(0, 0);
        const int perLine = std::max(1, int(width / 10));
        int lines = int((text.size() + perLine - 1) / perLine);
        if (maximumLines > 0)
            lines = std::min(lines, maximumLines);
        return QSizeF(10.0 * std::min<qsizetype>(text.size(), perLine), 20.0 * lines + lineSpacing * (lines - 1));
    }
};

// Puts the fixed measure in force while it lives.
class FixedMeasureInForce {
public:
    FixedMeasureInForce() { QNTravelTextMeasure::setCurrent(&measure); }
    ~FixedMeasureInForce() { QNTravelTextMeasure::setCurrent(nullptr); }
    FixedMeasure measure;
};

// A page test with the travel stand-in on the station.
class TravelPageTest : public communitytest::PageTest {
protected:
    TravelPageTest()
    {
        travel = standin::TravelApiStandIn::install(station.server, *station.station);
    }

    // Lets the answers in flight arrive.
    void settle()
    {
        for (int i = 0; i < 5; ++i)
            advance(20);
    }

    standin::TravelApiStandIn* travel = nullptr;
    // The content-list answers the client has taken: a pull-up waits while a page is on its way.
    testsupport::TakenAnswers listAnswers{QStringLiteral("travel/content_list.json")};
};

} // namespace traveltest
