/*
 * Lays out the detail row of a video by hand and turns its taps, and the end of playback, into
 * record changes and delegate calls. One routine, layoutSubviewsByData, serves both purposes: run
 * on a blank widget it measures the row, run on the content view it builds it. Each run throws the
 * old child views away, so whatever must last (type, segment, ji, isPraise, likes) is kept in the
 * record and not in the buttons. The tap handlers therefore write the record first and call the
 * delegate afterwards.
 */
#include "features/video/QNVideoDetailCell.h"

#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelShortTextView.h"
#include "platform/AttributedLabel.h"
#include "platform/AttributedText.h"
#include "platform/Button.h"
#include "platform/Dispatch.h"
#include "platform/MoviePlayer.h"
#include "platform/NotificationCenter.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "platform/ViewTag.h"
#include "platform/Window.h"
#include "services/station/QNJsonText.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

namespace {

const QColor DetailCellDark(0x33, 0x33, 0x33);

// A label at frame with the text, sized to fit: as wide as its text (at most the frame's
// width), as high as its wrapped lines; an empty text is 0 × 0.
QLabel* detailCellLabel(QWidget* view, const QString& text, int fontSize, const QColor& color, const QRectF& frame)
{
    auto* label = new QLabel(text, view);
    label->setFont(platform::systemFont(fontSize));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    QSizeF size;
    if (!text.isEmpty()) {
        // The height bound of 1 << 20 is there so that wrapped text isn't limited by it, and the
        // width is kept at 1 or more so the rectangle is never empty.
        const QRectF fitted =
            QFontMetricsF(label->font())
                .boundingRect(QRectF(0, 0, std::max(1.0, frame.width()), 1 << 20), Qt::TextWordWrap, text);
        // Rounding up avoids a label a fraction too narrow, which would wrap its last word. Text
        // 83.2 wide in a frame of 300 gives a label 84 wide.
        size = QSizeF(std::min(std::ceil(fitted.width()), frame.width()), std::ceil(fitted.height()));
    }
    platform::ViewFrame::setFrame(label, QRectF(frame.topLeft(), size));
    label->show();
    return label;
}

// Only the drawn line is widened to one pixel. Callers go on counting it as 0.5 when they place
// what follows.
void detailCellLine(QWidget* view, const QRectF& frame, const QColor& color)
{
    auto* line = new QWidget(view);
    platform::ViewColors::setBackgroundColor(line, color);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Half a point is drawn as one pixel.
    platform::ViewFrame::setFrame(line, QRectF(frame.topLeft(), frame.size().expandedTo(QSizeF(1, 1))));
    line->show();
}

double detailCellBottom(const QWidget* view)
{
    return platform::ViewFrame::frame(view).bottom();
}

double detailCellRight(const QWidget* view)
{
    return platform::ViewFrame::frame(view).right();
}

// A label of the time line keeps at least its frame's height while its text fits one line.
void detailCellKeepOneLineFrame(QLabel* label, const QRectF& frame)
{
    // detailCellLabel has shrunk the label to its text; this gives short text its full frame back.
    // A one-line title 20 high returns to 40, while a title wrapped to 60 keeps its 60 and makes
    // its row taller.
    const double fitted = platform::ViewFrame::frame(label).height();
    if (fitted < 24 || QFontMetricsF(label->font()).horizontalAdvance(label->text()) <= frame.width())
        platform::ViewFrame::setFrame(label, frame);
}

// The live programmes from y: one row each; the bottom of the last name, or -1 for none.
double detailCellTimeLine(QWidget* view, const QNVideoDetailModel* data, double y, double W)
{
    double last = -1;
    for (const QNVideoProgramModel& programme : data->programArray) {
        const QColor nameColor = programme.isPlaying ? QColor(0xff, 0x84, 0x00) : QColor(0xa9, 0xb9, 0xbd);
        const QColor timeColor = programme.isPlaying ? QColor(0xff, 0x84, 0x00) : QColor(0xd0, 0xdb, 0xde);
        QLabel* name = detailCellLabel(view, programme.title, 16, nameColor, QRectF(100, y, W - 110, 40));
        detailCellKeepOneLineFrame(name, QRectF(100, y, W - 110, 40));
        // The name's final height sets the row: dot and time are centred on it. With y = 100 and n
        // = 40 the time label starts at 108, is 24 high and so has its middle at 120.
        const double n = platform::ViewFrame::frame(name).height();
        // Ten longer than the name, which is exactly the gap before the next row, so the pieces
        // join into one unbroken line.
        detailCellLine(view, QRectF(82, y, 0.5, n + 10), QColor(0xd0, 0xdb, 0xde));
        auto* dot = new platform::Button(view);
        dot->setCornerRadius(4);
        dot->setImage(QNImageExtension::imageWithName(QStringLiteral("shijianzhou_yibochuweibochu")));
        dot->setImage(QNImageExtension::imageWithName(QStringLiteral("shijianzhou_zhengzaibochu")),
                      platform::ControlState::Highlighted);
        // The dot is a button only for its two pictures, so clicks pass through it.
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        platform::ViewFrame::setFrame(dot, QRectF(78, y + n / 2 - 4.5, 9, 9));
        dot->show();
        QLabel* time = detailCellLabel(view, programme.time, 16, timeColor, QRectF(20, y + n / 2 - 12, 50, 24));
        detailCellKeepOneLineFrame(time, QRectF(20, y + n / 2 - 12, 50, 24));
        // The current programme's dot grows from 9 to 11 but starts one further left, so its
        // centre stays at x = 82.5 on the line.
        if (programme.isPlaying) {
            dot->setDown(true); // the highlighted picture
            platform::ViewFrame::setFrame(dot, QRectF(77, y + n / 2 - 5, 11, 11));
        }
        last = detailCellBottom(name);
        y = last + 10;
    }
    return last;
}

} // namespace

QNVideoDetailCell::QNVideoDetailCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    // The subscription names no player, so notices from other players arrive too;
    // playbackDidFinish sorts them out.
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::MoviePlayer::PlaybackDidFinishNotification, this, [this](const platform::Notification& notice) {
            playbackDidFinish(notice.sender(),
                              notice.userInfo.value(platform::MoviePlayer::PlaybackDidFinishReasonUserInfoKey).toInt());
        });
}

QNVideoDetailCell::~QNVideoDetailCell()
{
    // The handler captures this and must not outlive the cell.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Reuses a waiting cell if the table has one of this class. The cast gives null for none or for
// another class, and then, as with a null table, a new cell is made.
QNVideoDetailCell* QNVideoDetailCell::cellWithTableView(platform::TableView* tableView)
{
    auto* cell = tableView
        ? qobject_cast<QNVideoDetailCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    return cell ? cell : new QNVideoDetailCell;
}

// The order of the tests matters. Types 0 and 1 win whatever the video_type; after that "1" and
// "3" force layout 2 even when type is 3, so the picker is left for the other types. Type 3 with
// "1" gives 2, type 3 with "2" gives 3. Anything else is -1, the blank row.
int QNVideoDetailCell::layoutKind(const QNVideoDetailModel& data)
{
    if (data.type == 0 || data.type == 1)
        return data.type;
    if (data.type == 2 || data.video_type == QLatin1String("1") || data.video_type == QLatin1String("3"))
        return 2;
    return data.type == 3 ? 3 : -1;
}

platform::TableView* QNVideoDetailCell::detailTable(QWidget* parent, const QRect& frame,
                                                    platform::TableViewDataSource* dataSource,
                                                    platform::TableViewDelegate* delegate)
{
    auto* table = new platform::TableView(parent);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    // Rows are not selectable; the buttons inside the cells take the taps.
    table->setAllowsSelection(false);
    table->setTableFooterView(new QWidget);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setBounces(false);
    // The viewport is a widget of its own inside the scroll area, so it needs its own transparent
    // background.
    table->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    table->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; border: none; }"));
    table->setGeometry(frame);
    table->show();
    return table;
}

// Columns are 60 apart from x = 15 and a button is 51 wide, so five end at x = 306 and six at 366.
int QNVideoDetailCell::episodeColumns()
{
    return platform::Screen::mainScreen().width() >= 414 ? 6 : 5;
}

// Measures by doing the real layout, so height and row can't drift apart. The null target leaves
// the buttons unconnected, and they are destroyed with the blank widget. That widget's own width
// differs from the row's, but only the block strip uses it, and the strip's width doesn't enter
// the result.
double QNVideoDetailCell::heightWithContent(const QNVideoDetailModel* data)
{
    QWidget blank;
    return layoutSubviewsByData(data, &blank, nullptr);
}

// Rebuilds every child of view and returns the height the row needs. Positions run from top to
// bottom, each taken from the bottom of the view above. With a null target nothing is connected.
// When changing a layout, keep its returned height in step with its last view.
double QNVideoDetailCell::layoutSubviewsByData(const QNVideoDetailModel* data, QWidget* view, QNVideoDetailCell* target,
                                               double duration)
{
    (void)duration;
    if (!view)
        return 0;
    // A button may be laying out the row from its own click: the old views go later.
    for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Detaching takes the old view out of the child list at once, so another layout before the
        // event loop runs won't meet it again. deleteLater keeps the clicked button alive until
        // its signal has returned.
        child->hide();
        child->setParent(nullptr);
        child->deleteLater();
    }
    // A missing record or unknown layout ends here, after the old views are cleared. Below this
    // point kind is 0 to 3, so it can index the toggle texts.
    const int kind = data ? layoutKind(*data) : -1;
    if (kind < 0)
        return 20;
    const double W = platform::Screen::mainScreen().width();

    // The head: title, coupon and the toggle.
    QLabel* title = detailCellLabel(view, data->video_name, 20, DetailCellDark, QRectF(16, 12, W - 100, 24));
    // The right column is 60 wide and 10 from the edge. The title ends at W - 84 at most and stays
    // clear of it. The frame is used without a coupon as well, so the toggle keeps its place.
    const QRectF couponFrame(W - 70, 8, 60, 26);
    if (!data->coupon_id.isEmpty()) {
        auto* coupon = new platform::Button(view);
        coupon->setObjectName(QStringLiteral("couponButton"));
        coupon->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan")));
        coupon->setImage(QNImageExtension::imageWithName(QStringLiteral("btn_huiyuan-_press")),
                         platform::ControlState::Highlighted);
        coupon->setBackgroundColor(QColor(0xf8, 0xb8, 0x28));
        coupon->setCornerRadius(3);
        platform::ViewFrame::setFrame(coupon, couponFrame);
        coupon->show();
        if (target) {
            QObject::connect(coupon, &QAbstractButton::clicked, target, [target] {
                // The tip is placed in the key window, so the cursor is mapped into that window's
                // coordinates. Without a key window the point is (0, 0).
                QWidget* window = platform::Window::keyWindow();
                target->coupon(window ? QPointF(window->mapFromGlobal(QCursor::pos())) : QPointF());
            });
        }
    }
    // Each text names the layout the tap leads to, not the one shown: 0 and 1 switch with each
    // other, as do 2 and 3. The order has to match the table in toggle().
    static const char* const toggleTexts[] = {"详情", "节目单", "选集", "详情"};
    auto* toggle = new platform::Button(view);
    toggle->setObjectName(QStringLiteral("toggleButton"));
    toggle->setTitle(QString::fromUtf8(toggleTexts[kind]));
    toggle->setTitleFont(platform::systemFont(16));
    toggle->setTitleColor(Qt::white);
    toggle->setBackgroundColor(QColor(0xf9, 0x70, 0x70));
    toggle->setCornerRadius(1.5);
    const QRectF toggleFrame(W - 70, couponFrame.bottom() + (kind < 2 ? 8 : 12), 60, 26);
    platform::ViewFrame::setFrame(toggle, toggleFrame);
    // Layout 2 offers the picker only for video_type "2". For "1" and "3" layoutKind would lead
    // straight back to layout 2.
    toggle->setVisible(kind == 1 || kind == 3 || (kind == 2 && data->video_type == QLatin1String("2")));
    if (target)
        QObject::connect(toggle, &QAbstractButton::clicked, target, &QNVideoDetailCell::toggle);

    if (kind == 3) {
        // The episode picker: a strip of blocks of ten, then every episode.
        const qsizetype count = data->playArray.size();
        // Four blocks fit the visible strip. A view 375 wide gives a strip of 275 and blocks of
        // 68.75.
        const double stripWidth = (view->width() > 0 ? view->width() : W) - 100;
        auto* strip = new platform::ScrollView(view);
        strip->setObjectName(QStringLiteral("segmentStrip"));
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setFrameShape(QFrame::NoFrame);
        const QRectF stripFrame(15, detailCellBottom(title) + 10, stripWidth, toggleFrame.height() + 6);
        platform::ViewFrame::setFrame(strip, stripFrame);
        // Rounds up, so a started block counts: 23 episodes give three blocks, titled 01-10, 11-20
        // and 21-23. No episodes give none.
        const int segments = int((count + 9) / 10);
        const double E = stripWidth / 4;
        for (int i = 0; i < segments; ++i) {
            auto* segment = new platform::Button;
            segment->setTitle(QStringLiteral("%1-%2")
                                  .arg(10 * i + 1, 2, 10, QLatin1Char('0'))
                                  .arg(std::min<qsizetype>(count, 10 * i + 10), 2, 10, QLatin1Char('0')));
            segment->setTitleColor(QColor(0x66, 0x66, 0x66));
            platform::ViewTag::setTag(segment, i);
            strip->addSubview(segment);
            strip->setFrameInContent(segment, QRectF(E * i, 0, E, stripFrame.height()));
            // The mark starts 2 above the block's lower edge and is 12 high. A child is clipped to
            // its parent, so only a bar of 2 shows.
            if (i == data->segment) {
                auto* mark = new QWidget(segment);
                mark->setObjectName(QStringLiteral("segmentMark"));
                platform::ViewColors::setBackgroundColor(mark, QColor(0x4b, 0x7c, 0xea));
                mark->setAttribute(Qt::WA_TransparentForMouseEvents);
                platform::ViewFrame::setFrame(mark, QRectF(0, stripFrame.height() - 2, E, 12));
            }
            segment->show();
            if (target)
                QObject::connect(segment, &QAbstractButton::clicked, target,
                                 [target, i] { target->segmentClicked(i); });
        }
        strip->setContentSize(QSizeF(segments * E, stripFrame.height()));
        // Blocks 0 to 3 are visible without scrolling. From 4 on the strip moves so that the
        // chosen block is the last of the four: for 5 the offset is two blocks, showing 2 to 5.
        if (data->segment >= 4)
            strip->setContentOffset(QPointF(E * (data->segment - 3), 0));
        strip->show();
        const double separatorY = stripFrame.bottom();
        detailCellLine(view, QRectF(10, separatorY, W - 20, 0.5), QColor(0xce, 0xce, 0xce));
        const int columns = episodeColumns();
        // Starting at the separator gives an empty list a valid height as well.
        double bottom = separatorY + 0.5;
        // k counts from 1 like ji. The chosen block doesn't filter anything: every episode gets a
        // button.
        for (int k = 1; k <= count; ++k) {
            auto* episode = new platform::Button(view);
            const bool current = k == data->ji;
            episode->setTitle(QString::number(k));
            episode->setTitleFont(platform::systemFont(18));
            episode->setTitleColor(current ? Qt::white : QColor(0x99, 0x99, 0x99));
            episode->setTitleColor(current ? QColor(0xe0, 0x64, 0x64) : QColor(0xe5, 0xe5, 0xe5),
                                   platform::ControlState::Highlighted);
            episode->setBackgroundColor(current ? QColor(0xf9, 0x70, 0x70) : QColor(Qt::white));
            episode->setCornerRadius(2);
            platform::ViewTag::setTag(episode, k);
            // Column and row come from k - 1. With five columns, episode 7 is in column 1 of row
            // 1: x = 75, and y is 45 below the first row.
            const QRectF frame(((k - 1) % columns) * 60 + 15, separatorY + 0.5 + 16 + ((k - 1) / columns) * 45, 51, 36);
            platform::ViewFrame::setFrame(episode, frame);
            episode->show();
            bottom = frame.bottom();
            if (target)
                QObject::connect(episode, &QAbstractButton::clicked, target,
                                 [target, k] { target->episodeClicked(k); });
        }
        // The picker ends here; the counts and the description belong to the other layouts.
        return bottom + 40;
    }

    // The counts block of the other layouts.
    QLabel* second = detailCellLabel(view, kind == 2 ? data->category : data->channel_name, 14, DetailCellDark,
                                     QRectF(16, detailCellBottom(title) + 14, W - 100, 24));
    auto* icon = new platform::Button(view);
    icon->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    const double iconY = detailCellBottom(second) + 14;
    platform::ViewFrame::setFrame(icon, QRectF(16, iconY, 20, 20));
    icon->show();
    QLabel* plays = detailCellLabel(view, data->plays, 12, QColor(0x99, 0x99, 0x99),
                                    QRectF(detailCellRight(icon) + 5, iconY, W, 20));
    plays->setObjectName(QStringLiteral("playsLabel"));
    // The label is created wide and then narrowed to its text, because the next view starts from
    // its right edge. The icon ends at 36, so the plays start at 41, followed by the praise button
    // and the likes.
    platform::ViewFrame::setFrame(
        plays, QRectF(detailCellRight(icon) + 5, iconY, QNVidelShortTextView::fittingWidth(plays), 20));
    auto* praise = new platform::Button(view);
    praise->setObjectName(QStringLiteral("praiseButton"));
    praise->setImage(QNImageExtension::imageWithName(QStringLiteral("list_zan")));
    praise->setImage(QNImageExtension::imageWithName(QStringLiteral("list_yizanzan")),
                     platform::ControlState::Selected);
    // The button is new on each layout, so its selected look has to come from the record.
    praise->setSelected(data->isPraise);
    platform::ViewFrame::setFrame(praise, QRectF(detailCellRight(plays) + 10, iconY, 20, 20));
    QLabel* likes = detailCellLabel(view, data->likes, 12, QColor(0x99, 0x99, 0x99), QRectF(0, iconY, W, 20));
    likes->setObjectName(QStringLiteral("likesLabel"));
    platform::ViewFrame::setFrame(
        likes, QRectF(detailCellRight(praise) + 5, iconY, QNVidelShortTextView::fittingWidth(likes), 20));
    // Layout 0 hides praise and likes when the view's tag is set, which layoutSubviews does for a
    // broadcast. Their space is kept, so the measured height is the same either way.
    const bool praiseShown = kind != 0 || platform::ViewTag::tag(view) == 0;
    praise->setVisible(praiseShown);
    likes->setVisible(praiseShown);
    if (target)
        QObject::connect(praise, &QAbstractButton::clicked, target, [target, praise] { target->praise(praise); });
    const double separatorY = iconY + 20 + 12;
    detailCellLine(view, QRectF(10, separatorY, W - 20, 0.5), QColor(0xce, 0xce, 0xce));

    if (kind == 0) {
        // A result of -1 means no programmes, and the row then ends 45 below the separator;
        // otherwise it ends 50 below the last name.
        const double last = detailCellTimeLine(view, data, separatorY + 0.5 + 5, W);
        return last < 0 ? separatorY + 0.5 + 45 : last + 50;
    }
    auto* description = new platform::AttributedLabel(view);
    description->setObjectName(QStringLiteral("descriptionLabel"));
    description->setAttributedText(
        platform::AttributedText(data->video_desp, platform::systemFont(16), QColor(0x33, 0x33, 0x33), 10));
    // The height is measured for the same width the label gets, so its wrapped lines fit. An empty
    // description is given no height instead of being measured.
    const double descriptionWidth = W - 30;
    platform::ViewFrame::setFrame(
        description,
        QRectF(15, separatorY + 0.5 + 16, descriptionWidth,
               data->video_desp.isEmpty() ? 0 : description->heightForWidth(int(descriptionWidth))));
    description->show();
    return detailCellBottom(description) + 40;
}

void QNVideoDetailCell::layoutSubviews()
{
    // The content view takes the whole row, so nothing of the laid-out information is clipped.
    contentView()->setGeometry(rect());
    // Has to be set before the layout, which reads the tag to decide whether praise is shown.
    platform::ViewTag::setTag(contentView(), m_isBroadcast ? 1 : 0);
    layoutSubviewsByData(m_data.get(), contentView(), this);
}

void QNVideoDetailCell::toggle()
{
    if (!m_data)
        return;
    // Swaps 0 with 1 and 2 with 3. The range test guards the index, so another type stays as it
    // is. The delegate is told in order to reload the table, since the new layout has another
    // height.
    static const int next[] = {1, 0, 3, 2};
    if (m_data->type >= 0 && m_data->type <= 3)
        m_data->type = next[m_data->type];
    if (QNVideoDetailCellDelegate* d = delegate())
        d->videoDetailCell(this);
}

// Records which block is marked and scrolled to. Without a delegate to reload the table nothing is
// changed.
void QNVideoDetailCell::segmentClicked(int segment)
{
    QNVideoDetailCellDelegate* d = delegate();
    if (!m_data || !d)
        return;
    m_data->segment = segment;
    d->videoDetailCell(this);
}

void QNVideoDetailCell::episodeClicked(int ji)
{
    QNVideoDetailCellDelegate* d = delegate();
    if (!m_data || !d)
        return;
    // Set before the delegate call, because the page picks the address by ji. The number of
    // buttons stays the same and so does the row's height, which is why laying out this cell is
    // enough.
    m_data->ji = ji;
    layoutSubviews();
    d->videoDetailCellJi(this);
}

void QNVideoDetailCell::praise(platform::Button* button)
{
    // Praise needs a user here whatever the page's own login setting is, and nothing is changed
    // without one.
    if (!QNUserTool::isLogin() || !m_data)
        return;
    QNVidelShortTextView::bounce(button);
    if (button)
        button->setSelected(true);
    m_data->isPraise = true;
    // The count is kept as text, so it is read as a number and written back: "41" becomes "42".
    // The label shows it only after the next layout.
    m_data->likes = QString::number(QNJsonText(m_data->likes).integerValue() + 1);
    QPointer<QNVideoDetailCell> self(this);
    // Laying out replaces the button, so it waits while the bounce runs. The cell may be destroyed
    // in the meantime, hence the guarded pointer.
    platform::dispatchAfter(int(PraiseRelayoutSeconds * 1000), this, [self] {
        if (self)
            self->layoutSubviews();
    });
    if (QNVideoDetailCellDelegate* d = delegate())
        d->videoDetailCellPraise(this);
}

void QNVideoDetailCell::coupon(const QPointF& windowPoint)
{
    if (QNVideoDetailCellDelegate* d = delegate())
        d->videoDetailCellCoupon(this, windowPoint);
}

void QNVideoDetailCell::playbackDidFinish(QObject* player, int reason)
{
    QNVideoDetailCellDelegate* d = delegate();
    // Only playback that reached its end moves on; a stop for another reason leaves the episode
    // alone.
    if (!m_data || !d || !player || reason != int(platform::MoviePlayer::FinishReason::PlaybackEnded))
        return;
    // Notices from players other than this cell's are dropped here. The last episode has no
    // successor: with ji = 12 of 12 nothing happens, nor with an empty list.
    if (player != d->videoDetailCellPlayer(this) || m_data->ji >= m_data->playArray.size())
        return;
    // The test above leaves ji at most equal to the list's size after this step, within the range
    // the page accepts. As with a tap, the mark is redrawn first and then the episode is asked
    // for.
    m_data->ji += 1;
    layoutSubviews();
    d->videoDetailCellJi(this);
}
