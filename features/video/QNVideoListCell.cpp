/*
 * Fills and lays out one reusable video row. A table's data source takes a cell from
 * cellWithTableView and hands it a record through setData, which keeps the shared pointer and
 * passes the texts to showContent; that fills the widgets and then runs layoutSubviews, since the
 * geometry depends on the name. A tap on the praise button goes the other way: praiseAction
 * changes the shared record, then the look, then sends the like. Subclasses can show other records
 * through showContent and hasContent.
 */
#include "features/video/QNVideoListCell.h"

#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "features/account/QNUserTool.h"
#include "features/video/QNVidelShortTextView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

namespace {

// The insets set the title's distance from the picture, so each caller tunes its own gap. The
// explicit show() matters because a child added to an already visible parent stays hidden in Qt.
platform::Button* videoListCountButton(QWidget* parent, const QString& image, double top, double left)
{
    auto* button = new platform::Button(parent);
    button->setImage(QNImageExtension::imageWithName(image));
    button->setTitleFont(platform::systemFont(14));
    button->setTitleColor(QColor(0x99, 0x99, 0x99));
    button->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    button->setTitleEdgeInsets(platform::EdgeInsets{top, left, 0, 0});
    button->show();
    return button;
}

} // namespace

QNVideoListCell::QNVideoListCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    QWidget* content = contentView();
    platform::ViewColors::setBackgroundColor(content, Qt::white);
    // Screens of 414 points or more get fonts one point larger; this is decided once, when the
    // cell is made.
    const bool wide = platform::Screen::mainScreen().width() >= 414;
    m_picImageView = new platform::ImageView(content);
    m_picImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_nameLabel = new QLabel(content);
    m_nameLabel->setFont(platform::systemFont(wide ? 19 : 18));
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_nameLabel->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    m_timeLengthLabel = new QLabel(content);
    m_timeLengthLabel->setFont(platform::systemFont(wide ? 15 : 14));
    m_timeLengthLabel->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    m_playCountBtn = videoListCountButton(content, QStringLiteral("list_bofangshu"), 2, 5);
    // Mouse events pass through this button, so a tap on the count reaches what lies beneath it;
    // the comment count is set up the same way.
    m_playCountBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_zanBtn = videoListCountButton(content, QStringLiteral("list_zan"), 2, 3);
    m_zanBtn->setObjectName(QStringLiteral("zanBtn"));
    // The lambda calls the virtual praiseAction, so a subclass's override receives the tap.
    connect(m_zanBtn, &QAbstractButton::clicked, this, [this] { praiseAction(); });
    m_commentBtn = videoListCountButton(content, QStringLiteral("list_pinglun"), 0, 5);
    m_commentBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lineView = new QWidget(content);
    platform::ViewColors::setBackgroundColor(m_lineView, QColor(0xce, 0xce, 0xce));
    for (QWidget* view : {static_cast<QWidget*>(m_picImageView), static_cast<QWidget*>(m_nameLabel),
                          static_cast<QWidget*>(m_timeLengthLabel), m_lineView.data()})
        view->show();
}

QNVideoListCell* QNVideoListCell::cellWithTableView(platform::TableView* tableView)
{
    // A null table, an empty reuse queue and a cell of another class all give nullptr here, and a
    // new cell without a parent is returned.
    auto* cell = tableView
        ? qobject_cast<QNVideoListCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier))
        : nullptr;
    return cell ? cell : new QNVideoListCell;
}

void QNVideoListCell::setData(std::shared_ptr<QNVideo> data)
{
    // A null record is ignored: the row keeps the record and the texts it had.
    if (!data)
        return;
    m_data = std::move(data);
    showContent(m_data->pic_url, m_data->videoName, m_data->timeLength, QString::number(m_data->playCount),
                QString::number(m_data->audio_zan_num), QString::number(m_data->comment_num), m_data->isPraise);
}

void QNVideoListCell::showContent(const QString& picture, const QString& name, const QString& time,
                                  const QString& plays, const QString& likes, const QString& comments, bool isPraise)
{
    m_picImageView->setImageWithURL(QUrl(picture), GWImageService::imageNamed(QStringLiteral("default")),
                                    platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(name);
    m_timeLengthLabel->setText(time);
    m_playCountBtn->setTitle(plays);
    m_zanBtn->setTitle(likes);
    m_commentBtn->setTitle(comments);
    // The picture is set for both cases because a reused row may still carry the praised one from
    // its previous record.
    m_zanBtn->setImage(
        QNImageExtension::imageWithName(isPraise ? QStringLiteral("list_yizanzan") : QStringLiteral("list_zan")));
    layoutSubviews();
}

void QNVideoListCell::layoutSubviews()
{
    if (!hasContent())
        return;
    QWidget* content = contentView();
    const double w = content->width();
    const double h = content->height();
    // With h = 126 the picture is 102 high and 102 * 162 / 216 = 76.5 wide, so it ends at 83.5 and
    // the name starts at 92.5.
    const QRectF picture(7, 12, (h - 24) * 162 / 216, h - 24);
    platform::ViewFrame::setFrame(m_picImageView, picture);
    const double nameX = picture.right() + 9;
    const double nameWidth = std::max(0.0, w - nameX - 9);
    // Two lines at most, sized to fit.
    const QFontMetricsF metrics(m_nameLabel->font());
    // The wrapped name is measured in a practically unlimited height, then capped at two lines;
    // the width is at least 1 so that a very narrow row still gives a usable rectangle.
    const double fitted = std::min(
        2 * metrics.lineSpacing(),
        metrics.boundingRect(QRectF(0, 0, std::max(1.0, nameWidth), 1 << 20), Qt::TextWordWrap, m_nameLabel->text())
            .height());
    const QRectF name(nameX, picture.y(), nameWidth, std::ceil(fitted));
    platform::ViewFrame::setFrame(m_nameLabel, name);
    const double buttonsY = h - 12 - 20;
    platform::ViewFrame::setFrame(m_playCountBtn, QRectF(nameX, buttonsY, 60, 20));
    // With w = 375 the praise button spans 243 to 303 and the comment button 313 to 373, which
    // leaves 2 points at the right edge.
    const QRectF zan(w - 132, buttonsY, 60, 20);
    platform::ViewFrame::setFrame(m_zanBtn, zan);
    platform::ViewFrame::setFrame(m_commentBtn, QRectF(zan.right() + 10, buttonsY, 60, 20));
    // With h = 126 and a name 44 high, g = 94 - 56 = 38 and the length starts at 56 + 7.6 = 63.6.
    const double g = buttonsY - name.bottom();
    if (g > 20)
        platform::ViewFrame::setFrame(m_timeLengthLabel, QRectF(nameX, name.bottom() + g / 5, w - nameX - 9, 20));
    platform::ViewFrame::setFrame(m_lineView, QRectF(7, h - 0.5, w - 17, 1));
}

void QNVideoListCell::showPraised(const QString& likes)
{
    m_zanBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("list_yizanzan")));
    QNVidelShortTextView::bounce(m_zanBtn);
    m_zanBtn->setTitle(likes);
}

void QNVideoListCell::like(const QString& videoId)
{
    QNNetworkEngine::shareInstance().networkEngineWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("video/like")),
        {{QStringLiteral("video_id"), videoId}, {QStringLiteral("user_id"), QNUserTool::user_ID()}}, {}, {});
}

void QNVideoListCell::praiseAction()
{
    if (!QNUserTool::isLogin() || !m_data)
        return;
    // The record is changed before the request goes out, and no answer is awaited. Because the
    // record is shared, a count raised from 7 to 8 shows again whenever setData is called with it.
    m_data->audio_zan_num += 1;
    m_data->isPraise = true;
    showPraised(QString::number(m_data->audio_zan_num));
    like(m_data->video_id);
}
