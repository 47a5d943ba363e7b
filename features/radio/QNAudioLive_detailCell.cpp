/*
 * Shows one programme as a table row and works out the height that row needs. A model enters
 * through setModel, which stores it and lays the row out at once; the layout writes the texts,
 * places the views and derives the highlight from the status. heightWithContent repeats the
 * layout's numbers (50 and screen width − 130 for the texts, 16 for the margins), so the two have
 * to be changed together.
 */
#include "features/radio/QNAudioLive_detailCell.h"

#include "base/QNImageExtension.h"
#include "platform/ImageView.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"

#include <QFontMetrics>

namespace {

QLabel* programmeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(14));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The height of 1 << 20 leaves the wrapped text room to grow, and std::max keeps the width
// positive on very narrow screens.
int programmeTextHeight(const QString& text, int width)
{
    const QFontMetrics metrics(platform::systemFont(16));
    return metrics.boundingRect(QRect(0, 0, std::max(1, width), 1 << 20), Qt::TextWordWrap, text).height();
}

} // namespace

QNAudioLive_detailCell::QNAudioLive_detailCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
    , m_timeLabel(programmeLabel(contentView()))
    , m_nameLabel(programmeLabel(contentView()))
    , m_timeline(new QWidget(contentView()))
    , m_mark(new platform::ImageView(QNImageExtension::imageWithName(QStringLiteral("shijianzhou_yibochuweibochu")),
                                     contentView()))
{
    setSelectionStyle(SelectionStyle::None);
    m_timeline->setStyleSheet(QStringLiteral("background: #d0dbde;"));
    m_mark->setHighlightedImage(QNImageExtension::imageWithName(QStringLiteral("shijianzhou_zhengzaibochu")));
    // Gives the labels and the mark their plain look before a model arrives.
    setHighlighted(false);
}

QNAudioLive_detailCell* QNAudioLive_detailCell::cellWithTableView(platform::TableView* tableView)
{
    // The cast also yields null when the table has no waiting cell, and a new cell is made then.
    if (auto* cell =
            qobject_cast<QNAudioLive_detailCell*>(tableView->dequeueReusableCellWithIdentifier(ReuseIdentifier)))
        return cell;
    return new QNAudioLive_detailCell(Style::Default, ReuseIdentifier);
}

// A text 20 high stays under the minimum and gives 24 + 16 = 40; a name wrapped to 60 gives 76.
double QNAudioLive_detailCell::heightWithContent(const QNAudioProgramListModel& model)
{
    const int width = platform::Screen::mainScreen().width();
    return std::max({24, programmeTextHeight(model.time, 50), programmeTextHeight(model.name, width - 130)}) + 16;
}

void QNAudioLive_detailCell::setModel(const QNAudioProgramListModel& model)
{
    m_model = model;
    // Called directly, so a reused cell shows its new programme without waiting for a change of
    // size.
    layoutSubviews();
}

void QNAudioLive_detailCell::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    const QString style = QStringLiteral("color: %1; background: transparent;")
                              .arg(highlighted ? QStringLiteral("#ff8400") : QStringLiteral("#a9b9bd"));
    m_timeLabel->setStyleSheet(style);
    m_nameLabel->setStyleSheet(style);
    m_mark->setHighlighted(highlighted);
}

void QNAudioLive_detailCell::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    // A layout can come before the first model; there is nothing to show then.
    if (!m_model)
        return;
    const int h = contentView()->height();
    const int screenWidth = platform::Screen::mainScreen().width();
    m_timeLabel->setText(m_model->time);
    m_nameLabel->setText(m_model->name);
    // Across the row: the time covers 20 to 70, the timeline stands at 90 and the name starts at
    // 111. The mark, 9 wide, starts 4 before the line and so is centred on it.
    m_timeLabel->setGeometry(20, 8, 50, h - 16);
    // A hairline of 0.5 points takes one point here.
    m_timeline->setGeometry(m_timeLabel->geometry().right() + 1 + 20, 0, 1, h);
    m_mark->setGeometry(m_timeline->geometry().center().x() - 4, h / 2 - 4, 9, 9);
    m_nameLabel->setGeometry(m_timeline->geometry().right() + 1 + 20, 8, screenWidth - 130, h - 16);
    // Set on each layout, so a reused cell loses the highlight of its former programme.
    setHighlighted(m_model->status.boolValue());
}
