/*
 * Shows one option of a survey, either as a tickable choice or as a result with a coloured bar.
 * setContent and layoutSubviews do not place anything themselves: both ask scheduleLayout for one
 * deferred layoutNow, which hides all parts and shows those of the current mode. In results mode
 * layoutNow either sets the bar at once or hands over to animateIn, and while that runs
 * m_animating keeps further layouts from disturbing it. heightWithContent must agree with the
 * distances used in layoutNow.
 */
#include "features/surveys/QNInvestigationVoteOptionCell.h"

#include "base/QNImageExtension.h"
#include "platform/Animation.h"
#include "platform/Dispatch.h"
#include "platform/Screen.h"
#include "platform/TextAttributes.h"
#include "platform/UserDefaults.h"

#include <QTimer>

namespace qnvoteoptioncell {

// Moves each of x, y, width and height separately from one rectangle to the other, t going from 0
// to 1, and rounds to whole pixels: x from 375 to 20 at t = 0.5 is 197.5, so 198.
QRect lerp(const QRect& from, const QRect& to, double t)
{
    auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QRect(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                 mix(from.height(), to.height()));
}

} // namespace qnvoteoptioncell

QNInvestigationVoteOptionCell::QNInvestigationVoteOptionCell(Style style, const QString& reuseIdentifier,
                                                             QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    QWidget* content = contentView();
    m_tapArea = new platform::Button(content);
    // The cell does not change its own tick; it passes itself to the delegate, and a new state
    // shows only after another setContent.
    connect(m_tapArea, &QAbstractButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->investigationVoteOptionCell(this);
    });
    m_customLabel = new QNLineSpacedLabel(content);
    m_customLabel->setTextFont(platform::systemFont(16));
    m_customLabel->setTextColor(QColor(0x33, 0x33, 0x33));
    m_circle = new platform::ImageView(content);
    m_circle->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_unsel")));
    m_circle->setHighlightedImage(QNImageExtension::imageWithName(QStringLiteral("survey_single_sel")));
    m_circle->setGeometry(20, 0, 16, 16);
    m_circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_square = new platform::Button(content);
    m_square->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_multi")));
    m_square->setImage(QNImageExtension::imageWithName(QStringLiteral("survey_multi_sel")),
                       platform::ControlState::Selected);
    m_square->setGeometry(20, 0, 16, 16);
    // The marks lie above the tap area, and this one is itself a button; without the attribute a
    // click on it would not reach m_tapArea.
    m_square->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_bar = new QWidget(content);
    m_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_percentLabel = new QLabel(content);
    m_percentLabel->setFont(platform::systemFont(12));
    m_percentLabel->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    for (QWidget* part :
         {static_cast<QWidget*>(m_tapArea), static_cast<QWidget*>(m_customLabel), static_cast<QWidget*>(m_circle),
          static_cast<QWidget*>(m_square), m_bar.data(), static_cast<QWidget*>(m_percentLabel)})
        part->hide();
}

// The double remainder keeps the index within 0 to 7 for negative tags too, where % alone gives a
// negative result: tag 9 takes entry 1, tag -1 entry 7.
QColor QNInvestigationVoteOptionCell::barColor(int tag)
{
    static const char* const palette[] = {"#DE1968", "#35C6CC", "#FCDD15", "#F382EC",
                                          "#DC8BC6", "#F68F52", "#911811", "#368785"};
    return QColor(QLatin1String(palette[((tag % 8) + 8) % 8]));
}

// A full bar ends 58 before the wording's right edge, to leave room for the percentage. On a
// screen 375 wide the wording is 303, so 40 percent gives 98 and 100 percent gives 245; that
// longest bar ends at 44 + 245 = 289 and its label runs from 301 to 351.
double QNInvestigationVoteOptionCell::barWidth(double percent, double wordingWidth)
{
    return percent / 100 * (wordingWidth - 58);
}

// Measures the title at the same font and width as layoutNow. Text of up to 16 counts as one line
// and gives 36, or 46 with a bar; a 40 high title gives 60 or 70. The results row needs the extra
// because the bar ends 23 below the text height (3 + 8 + 12).
double QNInvestigationVoteOptionCell::heightWithContent(const std::optional<QNInvestigationVoteItemModel>& option)
{
    if (!option)
        return 0;
    const double h = QNLineSpacedLabel::fittedHeight(option->title(), platform::systemFont(16),
                                                     platform::Screen::mainScreen().width() - 72);
    if (option->isShowProgressView)
        return h > 16 ? h + 30 : 46;
    return h > 16 ? h + 20 : 36;
}

void QNInvestigationVoteOptionCell::setContent(const QNInvestigationVoteItemModel& option)
{
    m_content = option;
    // layoutNow returns early while this is set, so it is cleared to let the new content be drawn
    // even if a slide-in had begun for the old one.
    m_animating = false;
    scheduleLayout();
}

void QNInvestigationVoteOptionCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    scheduleLayout();
}

// Folds several requests into one layout on the next pass of the event loop, so setContent
// followed by layoutSubviews lays out once. The timer is bound to the cell and does not fire after
// its destruction.
void QNInvestigationVoteOptionCell::scheduleLayout()
{
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_layoutScheduled)
            layoutNow();
    });
}

void QNInvestigationVoteOptionCell::layoutNow()
{
    m_layoutScheduled = false;
    if (!m_content || m_animating)
        return; // a running slide-in ends in the same layout
    const QNInvestigationVoteItemModel& option = *m_content;
    const int screenWidth = platform::Screen::mainScreen().width();
    const int c = contentView()->width();
    const int ch = contentView()->height();
    // A reused cell may have shown the other mode or the other mark, so everything is hidden first
    // and each branch shows only what it needs.
    for (QWidget* part : contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->hide();

    const bool results = option.isShowProgressView;
    m_tapArea->setGeometry(12, 4, c - 24, ch - 8);
    m_tapArea->setBackgroundColor(option.isSelect ? QColor(0xe2, 0xe2, 0xe2) : QColor(Qt::transparent));
    m_tapArea->show();
    QWidget* marker = option.isRadio ? static_cast<QWidget*>(m_circle) : static_cast<QWidget*>(m_square);
    const int markerHeight = marker->height();
    double y = 0;
    if (results) {
        // Centres the mark in the space above the bar, but never higher than 12. A row of 46 has a
        // tap area of 38, so d = (38 - 32 - 16) / 2 = -5 and y is 12; a row of 70 gives d = 7 and
        // y = 17.
        const float d = float(m_tapArea->height() - 32 - markerHeight) / 2;
        y = d < 6 ? 12 : d + 10;
    } else {
        y = (ch - markerHeight) / 2.0;
    }
    marker->setGeometry(QRectF(20, y, marker->width(), markerHeight).toRect());
    marker->show();
    m_circle->setHighlighted(option.isSelect);
    m_square->setSelected(option.isSelect);

    const int wordingWidth = screenWidth - 72;
    m_customLabel->setText(option.title());
    const double fitted = std::max(16.0, m_customLabel->fittedHeight(wordingWidth));
    const int markerRight = 20 + m_circle->width();
    m_customLabel->setGeometry(QRectF(markerRight + 8, results ? 3 : 10, wordingWidth, fitted).toRect());
    m_customLabel->show();

    if (results) {
        m_bar->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 1px;").arg(barColor(option.tag).name(QColor::HexRgb)));
        const QRect wording = m_customLabel->geometry();
        // QRect::bottom() is y + height - 1, hence the + 1: wording at 3 with height 16 puts the
        // bar at 27, 8 below the text. The same holds for right() where the percentage is placed.
        const QRect finalBar(wording.x(), wording.bottom() + 1 + 8,
                             int(std::lround(barWidth(option.percent(), wording.width()))), 12);
        m_percentLabel->setText(option.resO());
        // m_isAnimation counts the slide-ins this cell has started: one is allowed on screens
        // narrower than 414, two on wider ones. After that, or with the user default off, the bar
        // appears in its final place.
        const int limit = screenWidth < 414 ? 1 : 2;
        if (m_isAnimation < limit && platform::UserDefaults::standardUserDefaults().boolForKey(AnimationDefault)) {
            animateIn(finalBar);
        } else {
            m_bar->setGeometry(finalBar);
            m_bar->show();
            m_percentLabel->setGeometry(finalBar.right() + 1 + 12, finalBar.y(), 50, 12);
            m_percentLabel->show();
        }
        // In results the mark shows what the user voted for, replacing the isSelect state set
        // above; the tap area's background still follows isSelect.
        const bool mine = option.isCheckedByUser();
        m_circle->setHighlighted(mine);
        m_square->setSelected(mine);
    }
}

// Expects layoutNow to have put the mark and wording in their final places, since it reads those
// as the targets before moving them away. The percentage stays hidden until the bar has grown.
void QNInvestigationVoteOptionCell::animateIn(const QRect& finalBar)
{
    ++m_isAnimation;
    m_animating = true;
    const int c = contentView()->width();
    const QRect circleHome = m_circle->geometry();
    const QRect squareHome = m_square->geometry();
    const QRect wordingHome = m_customLabel->geometry();
    // Just past the right edge and as large as a mark; the wording starts at this size too and
    // widens as it slides in.
    const QRect away(c, circleHome.y(), circleHome.width(), circleHome.height());
    m_circle->setGeometry(away);
    m_square->setGeometry(away);
    m_customLabel->setGeometry(away);
    m_bar->setGeometry(finalBar.x(), finalBar.y(), 0, 12);
    m_bar->show();
    // Staggers the options by tag: tag 2 slides in after 400 ms, its bar starts at 700 ms and is
    // full at 1300 ms.
    const int delay = m_content->tag * 200;
    QPointer<QNInvestigationVoteOptionCell> self(this);
    platform::dispatchAfter(delay, this, [self, away, circleHome, squareHome, wordingHome] {
        platform::Animation::animateKeyed(
            self, "slideIn", 0.3, [self, away, circleHome, squareHome, wordingHome](double t) {
                if (!self)
                    return;
                self->m_circle->setGeometry(qnvoteoptioncell::lerp(away, circleHome, t));
                self->m_square->setGeometry(qnvoteoptioncell::lerp(away, squareHome, t));
                self->m_customLabel->setGeometry(qnvoteoptioncell::lerp(away, wordingHome, t));
            });
    });
    // The extra 300 ms is the length of the slide-in, so the bar starts growing when the wording
    // has arrived.
    platform::dispatchAfter(delay + 300, this, [self, finalBar] {
        const QRect start(finalBar.x(), finalBar.y(), 0, finalBar.height());
        platform::Animation::animateKeyed(
            self, "bar", 0.6,
            [self, start, finalBar](double t) {
                if (self)
                    self->m_bar->setGeometry(qnvoteoptioncell::lerp(start, finalBar, t));
            },
            [self, finalBar](bool) {
                if (!self)
                    return;
                // From here layoutNow works again. The final geometry is set explicitly, whatever
                // the callback's flag says, and only then is the percentage placed beside the
                // bar's end.
                self->m_animating = false;
                self->m_bar->setGeometry(finalBar);
                self->m_percentLabel->setGeometry(finalBar.right() + 1 + 12, finalBar.y(), 50, 12);
                self->m_percentLabel->show();
            });
    });
}
