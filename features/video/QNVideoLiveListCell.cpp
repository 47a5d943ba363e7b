/*
 * Shows one live programme as a table row: picture, programme name, channel name and number of
 * plays. setModel stores the model, fills the widgets and lays them out; until then layoutSubviews
 * places nothing, because the geometry depends on the texts. The row paints its own background,
 * which changes with the selection.
 */
#include "features/video/QNVideoLiveListCell.h"

#include "base/GWImageService.h"
#include "base/QNImageExtension.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"
#include "platform/ViewFrame.h"

#include <QFontMetrics>
#include <QPainter>

QNVideoLiveListCell::QNVideoLiveListCell(const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(Style::Default, reuseIdentifier, parent)
    , m_picImageView(new platform::ImageView(contentView()))
    , m_nameLabel(new QLabel(contentView()))
    , m_timeLengthLabel(new QLabel(contentView()))
    , m_playCountBtn(new platform::Button(contentView()))
    , m_lineView(new QWidget(contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    setShowsSeparator(false);
    // Screens of 414 points or more get fonts one point larger, fixed when the cell is made.
    const bool wide = platform::Screen::mainScreen().width() >= 414;
    m_picImageView->setContentMode(platform::ImageView::ContentMode::AspectFill);
    m_nameLabel->setFont(platform::systemFont(wide ? 19 : 18));
    m_nameLabel->setWordWrap(true);
    m_nameLabel->setStyleSheet(QStringLiteral("color: #111111; background: transparent;"));
    m_timeLengthLabel->setFont(platform::systemFont(wide ? 15 : 14));
    m_timeLengthLabel->setStyleSheet(QStringLiteral("color: #999999; background: transparent;"));
    m_timeLengthLabel->hide(); // shown once there is room for it
    m_playCountBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("list_bofangshu")));
    m_playCountBtn->setTitleFont(platform::systemFont(14));
    m_playCountBtn->setTitleColor(QColor(0x99, 0x99, 0x99));
    m_playCountBtn->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    m_playCountBtn->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    // Lets a tap on the count go through to what lies beneath, as the button has no action of its
    // own.
    m_playCountBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    platform::ViewColors::setBackgroundColor(m_lineView, QColor(0xce, 0xce, 0xce));
}

QNVideoLiveListCell* QNVideoLiveListCell::cellWithTableView(platform::TableView* tableView)
{
    // The table must not be null here. An empty queue or a cell of another class leads to a new
    // cell.
    if (auto* cell = qobject_cast<QNVideoLiveListCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNVideoLiveListCell;
}

double QNVideoLiveListCell::heightWithContent(const QNVideoLiveListModel* model)
{
    // Without a model the row takes no height.
    return model ? RowHeight : 0;
}

void QNVideoLiveListCell::setModel(const QNVideoLiveListModel& model)
{
    // Stored first, because layoutSubviews returns early without a model.
    m_model = model;
    m_picImageView->setImageWithURL(QUrl(model.pic), GWImageService::imageNamed(QStringLiteral("default")),
                                    platform::ImageLoader::RefreshCached);
    m_nameLabel->setText(model.program_name);
    m_playCountBtn->setTitle(model.plays);
    // The label named for a time length carries the channel name in this row.
    m_timeLengthLabel->setText(model.channel_name);
    layoutSubviews();
}

void QNVideoLiveListCell::layoutSubviews()
{
    // The base class lays out first, so that the content view's size is read afterwards.
    platform::TableViewCell::layoutSubviews();
    if (!m_model)
        return;
    const double w = contentView()->width();
    const double h = contentView()->height();
    // For h = 126 the picture is 76.5 by 102, the texts start at 92.5 and the plays button at y =
    // 94.
    const QRectF picture(7, 12, (h - 24) * 162 / 216, h - 24);
    platform::ViewFrame::setFrame(m_picImageView, picture);
    const double left = picture.right() + 9;
    const double nameWidth = w - left - 9;
    const QFontMetrics metrics(m_nameLabel->font());
    // An empty name takes no space: its bottom is then the picture's top, 12, and for h = 126 the
    // gap below it is 82.
    const QRect fitted = m_nameLabel->text().isEmpty()
        ? QRect()
        : metrics.boundingRect(QRect(0, 0, std::max(1, int(nameWidth)), 1 << 20), Qt::TextWordWrap,
                               m_nameLabel->text());
    // The frame shrinks to the measured text and is capped at the available width and two lines.
    const QRectF name(left, picture.y(), std::min<double>(fitted.width(), nameWidth),
                      std::min<double>(fitted.height(), 2 * metrics.lineSpacing()));
    platform::ViewFrame::setFrame(m_nameLabel, name);
    const QRectF plays(left, h - 12 - 20, 60, 20);
    platform::ViewFrame::setFrame(m_playCountBtn, plays);
    const double gap = plays.y() - name.bottom();
    // The channel name is 20 high, so it is placed only when the gap is larger than that. A name
    // 44 high in a row of 126 leaves 94 - 56 = 38, which puts it at 63.6.
    if (gap > 20) {
        platform::ViewFrame::setFrame(m_timeLengthLabel, QRectF(left, name.bottom() + gap / 5, w - left - 9, 20));
        m_timeLengthLabel->show();
    }
    platform::ViewFrame::setFrame(m_lineView, QRectF(7, h - 1, w - 17, 1));
}

void QNVideoLiveListCell::paintEvent(QPaintEvent*)
{
    // The selection style is None, so the grey of a selected row comes from this fill; the labels
    // have transparent backgrounds and do not cover it with a colour of their own.
    QPainter(this).fillRect(rect(), isSelected() ? QColor(0xe2, 0xe2, 0xe2) : QColor(Qt::white));
}
