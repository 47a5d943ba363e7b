/*
 * Draws the head of an audio's detail page, either as details or as a grid of episodes, and turns
 * its taps into model changes and delegate messages. One static layout both draws and measures: it
 * empties the view, rebuilds its children from the model and returns the height they take. The
 * click handlers write type, segment, ji or the praise into the shared model, then tell the
 * delegate. A finished episode moves ji on in the same way a tap does, through
 * receiveNotificationMusic.
 */
#include "features/audio/QNAudioVod_detaiCell.h"

#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "features/audio/QNMusicDetailBaseJiBtn.h"
#include "features/video/QNVidelShortTextView.h"
#include "platform/AttributedLabel.h"
#include "platform/AttributedText.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/MoviePlayer.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "services/station/QNJsonText.h"

#include <QCursor>
#include <QFontMetricsF>
#include <cmath>

namespace qnaudiovoddetaicell {

QColor hex(const char* text)
{
    return QNColorTools::colorWithHexString(QString::fromLatin1(text));
}

// Negative sizes become 0. The show() is needed because Qt keeps a child hidden when it is added
// to a parent that is already visible, as happens on each relayout.
void place(QWidget* view, const QRectF& frame)
{
    platform::ViewFrame::setFrame(view, QRectF(frame.topLeft(), frame.size().expandedTo(QSizeF(0, 0))));
    view->show();
}

// A label of any number of lines at the frame's width, as high as its text (0 when empty).
QRectF fittedLabel(QWidget* parent, const QString& text, int fontSize, const QColor& color, double lineSpacing,
                   const QRectF& frame)
{
    auto* label = new platform::AttributedLabel(parent);
    const platform::AttributedText attributed(text, platform::systemFont(fontSize), color, lineSpacing);
    label->setAttributedText(attributed);
    // An empty text or a frame without width takes no height, so what follows moves up; the
    // callers' gaps around it remain. The returned frame is what they position the next item from.
    const double height = text.isEmpty() || frame.width() <= 0 ? 0 : attributed.heightForWidth(frame.width());
    const QRectF fitted(frame.x(), frame.y(), frame.width(), height);
    place(label, fitted);
    return fitted;
}

// A one-line count in 12-point grey, as wide as its text.
QRectF countLabel(QWidget* parent, const QString& text, double x, double y)
{
    auto* label = new QLabel(text, parent);
    label->setFont(platform::systemFont(12));
    label->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    // Rounded up so that a fraction of a point does not cut the last digit. The caller uses the
    // right edge to place what follows.
    const QRectF frame(x, y, std::ceil(QFontMetricsF(label->font()).horizontalAdvance(text)), 20);
    place(label, frame);
    return frame;
}

platform::Button* button(QWidget* parent, const QRectF& frame)
{
    auto* b = new platform::Button(parent);
    place(b, frame);
    return b;
}

// Without a target, as when only measuring, nothing is connected. The target is also the
// connection's context, so it ends with the cell, and the button is passed on because the handlers
// read its tag.
template <typename Action>
void connectAction(platform::Button* b, QNAudioVod_detaiCell* target, Action action)
{
    if (target)
        QObject::connect(b, &QAbstractButton::clicked, target, [target, b, action] { (target->*action)(b); });
}

} // namespace qnaudiovoddetaicell

using namespace qnaudiovoddetaicell;

// The cell paints no background, selection or separator of its own, so whatever lies behind it
// shows through.
QNAudioVod_detaiCell::QNAudioVod_detaiCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
}

double QNAudioVod_detaiCell::layoutSubviewsByData(const QNAudioVod_detaiModel* model, QWidget* view,
                                                  QNAudioVod_detaiCell* target, double duration)
{
    return layout(Kind::Vod, model, view, target, duration);
}

// Measures by drawing into a throwaway widget, so the height comes from the same code as the
// visible cell. That widget's width differs from the real one, but it only affects the segment
// strip's width; the heights depend on the screen's width.
double QNAudioVod_detaiCell::heightWithContent(const QNAudioVod_detaiModel* model)
{
    if (!model)
        return 0;
    QWidget view;
    return layout(Kind::Vod, model, &view, nullptr, 0);
}

// Returns the height used, or 0 when there is no view, no model or no matching view type. Each
// frame is derived from the one above it, so a longer title pushes down all that hangs from its
// bottom.
double QNAudioVod_detaiCell::layout(Kind kind, const QNAudioVod_detaiModel* model, QWidget* view,
                                    QNAudioVod_detaiCell* target, double duration)
{
    Q_UNUSED(duration); // drawn without animation
    if (!view)
        return 0;
    // Clearing comes before the model check, so a null model leaves the view empty. The children
    // die at once, including any button whose click is being handled, which is why clickedJi asks
    // for its relayout through setNeedsLayout.
    for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete child;
    if (!model)
        return 0;
    // An audio_type of 1 forces the details whatever the type says. Otherwise type 0 means details
    // and type 1 the episodes; a type of 2 leaves the view empty with height 0.
    const bool details = QNJsonText(model->audio_type).integerValue() == 1 || model->type == 0;
    if (!details && model->type != 1)
        return 0;
    const double W = platform::Screen::mainScreen().width();
    const double C = view->width();

    // Common: title, coupon button, switch.
    const QRectF title = fittedLabel(view, model->audio_name, 20, QColor(Qt::black), 0, QRectF(16, 12, W - 100, 24));
    // The frame is computed even without a coupon, because the switch hangs from it: 8 + 26 + 12
    // puts the switch at 46 in both cases. The title ends at W - 84, 14 points short of this
    // column.
    const QRectF coupon(W - 70, 8, 60, 26);
    if (!model->coupon_id.isEmpty()) {
        platform::Button* b = button(view, coupon);
        b->setObjectName(QStringLiteral("couponButton"));
        b->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan")));
        b->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan-_press")),
                    platform::ControlState::Highlighted);
        b->setBackgroundColor(hex("#f8b828"));
        b->setCornerRadius(3);
        connectAction(b, target, &QNAudioVod_detaiCell::clickedCoupon);
    }
    const QRectF switchFrame(W - 70, coupon.bottom() + 12, 60, 26);
    // The episode view always needs the way back, while the details offer the episodes only for a
    // series. The title names the view a tap leads to, not the current one.
    if (!details || model->isSeries()) {
        platform::Button* b = button(view, switchFrame);
        b->setObjectName(QStringLiteral("switchButton"));
        b->setBackgroundColor(hex("#f97070"));
        b->setTitleFont(platform::systemFont(16));
        b->setTitleColor(Qt::white);
        b->setCornerRadius(1.5);
        b->setTitle(details ? QStringLiteral("选集") : QStringLiteral("详情"));
        connectAction(b, target, &QNAudioVod_detaiCell::clickedBtn);
    }

    if (details) {
        const QRectF group = fittedLabel(view, model->group_desp, 14, QColor(Qt::black), 0,
                                         QRectF(16, title.bottom() + 14, W - 100, 24));
        const double y = group.bottom() + 14;
        platform::Button* playIcon = button(view, QRectF(16, y, 20, 20));
        playIcon->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
        playIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The row is chained by right edges: a play count 30 wide spans 41 to 71, the praise icon
        // then 81 to 101, and the likes start at 106. A longer count shifts the rest along.
        const QRectF plays = countLabel(view, model->plays, 16 + 20 + 5, y);
        platform::Button* praise = button(view, QRectF(plays.right() + 10, y, 20, 20));
        praise->setObjectName(QStringLiteral("praiseButton"));
        praise->setImage(QNImageExtension::imageWithName(QStringLiteral("list_zan")));
        praise->setImage(QNImageExtension::imageWithName(QStringLiteral("list_yizanzan")),
                         platform::ControlState::Selected);
        praise->setSelected(model->isPraise);
        connectAction(praise, target, &QNAudioVod_detaiCell::clickedPraise);
        const QRectF likes = countLabel(view, model->likes, plays.right() + 10 + 20 + 5, y);
        // Positions are reckoned with a thickness of 0.5, while the widget is drawn 1 point high
        // to stay visible.
        const QRectF separator(10, likes.bottom() + 12, W - 20, 0.5);
        auto* line = new QWidget(view);
        platform::ViewColors::setBackgroundColor(line, hex("#cecece"));
        place(line, QRectF(separator.x(), separator.y(), separator.width(), 1));
        const QRectF description = fittedLabel(view, model->audio_desp, 16, hex("#333333"), 10,
                                               QRectF(15, separator.bottom() + 16, W - 30, 44));
        return description.bottom() + (kind == Kind::Music ? 40 : 20);
    }

    // Episode view.
    const int e = int(model->audios.size());
    // Rounds up to blocks of ten: 23 episodes give (23 + 9) / 10 = 3 segments, titled 01-10, 11-20
    // and 21-23; none give 0.
    const int n = (e + 9) / 10;
    const QRectF stripFrame(15, title.bottom() + 10, C - 100, switchFrame.height() + 6);
    // Four segments fill the visible strip, and further ones are reached by scrolling. A view 320
    // wide gives a strip of 220 and segments of 55.
    const double s = stripFrame.width() / 4;
    auto* strip = new platform::ScrollView(view);
    strip->setObjectName(QStringLiteral("segmentStrip"));
    place(strip, stripFrame);
    strip->setContentSize(QSizeF(std::max(0.0, n * s), stripFrame.height()));
    for (int i = 0; i < n; ++i) {
        auto* segment = new platform::Button;
        segment->setTitle(QString::asprintf("%02d-%02d", 10 * i + 1, std::min(e, 10 * i + 10)));
        segment->setTitleColor(hex("#666666"));
        // Counted from 0, because clickedSegment stores the tag as model->segment.
        platform::ViewTag::setTag(segment, i);
        strip->addSubview(segment);
        strip->setFrameInContent(segment, QRectF(s * i, 0, std::max(0.0, s), stripFrame.height()));
        segment->show();
        if (i == model->segment) {
            auto* mark = new QWidget(segment);
            mark->setObjectName(QStringLiteral("segmentMark"));
            mark->setAttribute(Qt::WA_StyledBackground);
            mark->setStyleSheet(QStringLiteral("background: #4b7cea; border-radius: 1px;"));
            // Reaches past the segment's bottom, where Qt clips it to its parent, so only the top
            // 2 points show, as an underline.
            place(mark, QRectF(0, stripFrame.height() - 2, std::max(0.0, s), 12));
        }
        connectAction(segment, target, &QNAudioVod_detaiCell::clickedSegment);
    }
    // Scrolls the chosen segment to the fourth visible place: segment 5 gives an offset of 2 × s,
    // showing 2 to 5. The first four need no scrolling.
    if (model->segment >= 4)
        strip->setContentOffset(QPointF(s * (model->segment - 3), 0));
    const QRectF separator(10, stripFrame.bottom(), W - 20, 0.5);
    auto* line = new QWidget(view);
    platform::ViewColors::setBackgroundColor(line, hex("#cecece"));
    place(line, QRectF(separator.x(), separator.y(), separator.width(), 1));

    // Five columns end at 15 + 4 × 60 + 51 = 306 points, six at 366.
    const int k = W >= 414 ? 6 : 5;
    // Starts at the separator, so a model without episodes still returns a proper height.
    double bottom = separator.bottom();
    for (int j = 0; j < e; ++j) {
        // Column j % k, row j / k: with five columns j = 7 lands in column 2 of row 1, at x = 135
        // and 45 below the first row. The steps of 60 and 45 leave 9 points between buttons each
        // way.
        const QRectF frame(15 + (j % k) * 60, separator.bottom() + 16 + (j / k) * 45, 51, 36);
        if (kind == Kind::Music) {
            auto* ji = new QNMusicDetailBaseJiBtn(view);
            place(ji, frame);
            ji->setTag(j);
        } else {
            platform::Button* ji = button(view, frame);
            // Counted from 1, unlike the segments and the music buttons' tags, because clickedJi
            // copies the tag straight into model->ji.
            platform::ViewTag::setTag(ji, j + 1);
            ji->setTitle(QString::number(j + 1));
            ji->setTitleFont(platform::systemFont(18));
            ji->setCornerRadius(2);
            ji->setBorder(0.5, hex("#cecece"));
            const bool current = j + 1 == model->ji;
            ji->setTitleColor(current ? QColor(Qt::white) : hex("#999999"));
            ji->setTitleColor(current ? hex("#e06464") : hex("#e5e5e5"), platform::ControlState::Highlighted);
            ji->setBackgroundColor(current ? hex("#ff3b30") : QColor(Qt::white));
            connectAction(ji, target, &QNAudioVod_detaiCell::clickedJi);
        }
        bottom = frame.bottom();
    }
    return bottom + 40;
}

void QNAudioVod_detaiCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // Cleared before drawing, so a relayout already queued by setNeedsLayout finds nothing left to
    // do.
    m_layoutScheduled = false;
    if (m_model)
        layout(kind(), m_model.get(), contentView(), this, m_duration);
}

// Several requests before the queue runs lead to one relayout. The QPointer covers a cell deleted
// in the meantime, and the second look at the flag covers a layout that has already taken place.
void QNAudioVod_detaiCell::setNeedsLayout()
{
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    QPointer<QNAudioVod_detaiCell> self(this);
    platform::dispatchMain([self] {
        if (self && self->m_layoutScheduled)
            self->layoutSubviews();
    });
}

void QNAudioVod_detaiCell::layoutIfNeeded()
{
    if (m_layoutScheduled)
        layoutSubviews();
}

// False for a missing delegate as well as for one that does not take the message, so handlers may
// use delegate() without a further check once this is true.
bool QNAudioVod_detaiCell::delegateAnswers(QNAudioVod_detaiCellDelegate::Message message) const
{
    QNAudioVod_detaiCellDelegate* d = delegate();
    return d && d->answers(message);
}

void QNAudioVod_detaiCell::clickedCoupon(platform::Button* button)
{
    Q_UNUSED(button);
    if (!delegateAnswers(QNAudioVod_detaiCellDelegate::Message::Coupon))
        return;
    QWidget* window = platform::Window::keyWindow();
    // The point is the cursor's place in the key window's coordinates, or (0, 0) without a window.
    delegate()->audioVod_detaiCellCoupon(this, window ? QPointF(window->mapFromGlobal(QCursor::pos())) : QPointF());
}

void QNAudioVod_detaiCell::clickedBtn(platform::Button* button)
{
    Q_UNUSED(button);
    if (!m_model)
        return;
    // Any type other than 0 turns to 0. The model is switched before the delegate is called, so
    // the delegate sees the new type when it asks for the height.
    m_model->type = m_model->type == 0 ? 1 : 0;
    if (delegateAnswers(QNAudioVod_detaiCellDelegate::Message::Changed)) {
        m_duration = 0;
        delegate()->audioVod_detaiCell(this);
    }
}

void QNAudioVod_detaiCell::clickedSegment(platform::Button* button)
{
    // Checked before the model is touched: without a delegate to take the message, the segment
    // stays as it was.
    if (!m_model || !button || !delegateAnswers(QNAudioVod_detaiCellDelegate::Message::Changed))
        return;
    m_duration = 0.3;
    m_model->segment = platform::ViewTag::tag(button);
    delegate()->audioVod_detaiCell(this);
}

void QNAudioVod_detaiCell::clickedJi(platform::Button* button)
{
    if (!m_model || !button || !delegateAnswers(QNAudioVod_detaiCellDelegate::Message::Ji))
        return;
    m_duration = 0;
    m_model->ji = platform::ViewTag::tag(button);
    // Only queues the redraw, as the tapped button is still handling its click and a layout would
    // delete it. The delegate already sees the new ji.
    setNeedsLayout();
    delegate()->audioVod_detaiCellJi(this);
}

void QNAudioVod_detaiCell::clickedPraise(platform::Button* button)
{
    // mayPraise is asked before anything changes, so a refusal leaves the model, the button and
    // the delegate alone.
    if (!m_model || !mayPraise())
        return;
    QNVidelShortTextView::bounce(button);
    if (button)
        button->setSelected(true);
    m_model->isPraise = true;
    // The count is text, so it is parsed, raised and written back: "12" becomes "13".
    m_model->likes = QString::number(QNJsonText(m_model->likes).integerValue() + 1);
    QPointer<QNAudioVod_detaiCell> self(this);
    // The half second leaves the bounced button in place before the relayout replaces it; the new
    // count appears with that relayout. The delegate is told at once, without this delay.
    platform::dispatchAfter(500, this, [self] {
        if (self)
            self->layoutSubviews();
    });
    if (delegateAnswers(QNAudioVod_detaiCellDelegate::Message::Praise))
        delegate()->audioVod_detaiCellPraise(this);
}

// The old connection is cut first, so a replaced player can no longer move the episode on. A null
// player just detaches. Only a playback that ran to its end is passed on, not one that stopped for
// another reason.
void QNAudioVod_detaiCell::setMoviePlayer(platform::MoviePlayer* player)
{
    disconnect(m_playerConnection);
    m_player = player;
    if (player) {
        m_playerConnection = connect(player, &platform::MoviePlayer::playbackDidFinish, this,
                                     [this, player](platform::MoviePlayer::FinishReason reason) {
                                         if (reason == platform::MoviePlayer::FinishReason::PlaybackEnded)
                                             receiveNotificationMusic(player);
                                     });
    }
}

void QNAudioVod_detaiCell::receiveNotificationMusic(platform::MoviePlayer* player)
{
    if (!player || player != m_player || !player->isPreparedToPlay() || !m_model)
        return;
    // ji counts from 1, so with 12 episodes 11 moves on to 12, and 12 stops there without starting
    // over. ji also stays put when the delegate does not take the message.
    if (m_model->ji >= m_model->audios.size() || !delegateAnswers(QNAudioVod_detaiCellDelegate::Message::Ji))
        return;
    m_duration = 0;
    m_model->ji += 1;
    setNeedsLayout();
    delegate()->audioVod_detaiCellJi(this);
}
