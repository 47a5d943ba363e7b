/*
 * Builds, places and fills the parts of a live channel page through static functions that keep no
 * state, so the page holds the returned strips and passes them back in. The make functions create
 * the views, layoutStack gives them their places on each layout, and showDetail puts a loaded
 * detail into them. The table gets its rows from programmeCell and programmeHeight, which the
 * page's data source and delegate are expected to call with the same model. The side buttons are
 * placed once, when the footer is made, while the centre button is placed in layoutStack; both use
 * footerGap, so a change to one has to be matched in the other.
 */
#include "features/radio/QNAudioLiveLayout.h"

#include "base/QNImageExtension.h"
#include "features/radio/QNAudioLive_detailCell.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/HairlineView.h"
#include "platform/IndexPath.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewController.h"
#include "services/station/QNHttpTool.h"

namespace {

QWidget* liveSeparatorLine(QWidget* parent, const QRectF& frame)
{
    return new platform::HairlineView(frame, QColor(0xd0, 0xdb, 0xde), parent);
}

void setLiveButtonImages(platform::Button* button, const QString& normal, const QString& pressed)
{
    button->setImage(QNImageExtension::imageWithName(normal));
    button->setImage(QNImageExtension::imageWithName(pressed), platform::ControlState::Highlighted);
}

} // namespace

platform::Button* QNAudioLiveLayout::addShareButton(platform::ViewController* page)
{
    auto* container = new QWidget;
    container->resize(44, 44);
    auto* share = new platform::Button(container);
    setLiveButtonImages(share, QStringLiteral("titlebar_icon_share_normal"),
                        QStringLiteral("titlebar_icon_share_pressed"));
    share->setGeometry(10, 0, 44, 44);
    page->navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(container, page));
    return share;
}

QNAudioLiveLayout::HeaderStrip QNAudioLiveLayout::makeHeaderStrip(QWidget* parent)
{
    const int width = platform::Screen::mainScreen().width();
    HeaderStrip strip;
    strip.view = new QWidget(parent);
    strip.playsBtn = new platform::Button(strip.view);
    strip.playsBtn->setGeometry(10, 5, width - 85, 34);
    strip.playsBtn->setImage(QNImageExtension::imageWithName(QStringLiteral("icon_shoutingrenshu")));
    strip.playsBtn->setTitleFont(platform::systemFont(14));
    strip.playsBtn->setTitleColor(QColor(0xaa, 0xaa, 0xaa));
    strip.playsBtn->setContentHorizontalAlignment(platform::Button::ContentHorizontalAlignment::Left);
    strip.playsBtn->setTitleEdgeInsets(platform::EdgeInsets{0, 5, 0, 0});
    // The button serves as an image with a text beside it, so touches pass through it.
    strip.playsBtn->setAttribute(Qt::WA_TransparentForMouseEvents);

    strip.couponBtn = new platform::Button(strip.view);
    // QRect::right() is the last point inside the rectangle, hence the + 1 before the gap of 5. On
    // a screen 320 wide the count runs from 10 to 245, the coupon button starts at 250 and ends at
    // 310, level with the end of the separator line.
    strip.couponBtn->setGeometry(strip.playsBtn->geometry().right() + 1 + 5, 5, 60, 34);
    setLiveButtonImages(strip.couponBtn, QStringLiteral("btn_huiyuan"), QStringLiteral("btn_huiyuan-_press"));
    // Stays hidden until showDetail gets a model with a coupon id.
    strip.couponBtn->hide();

    // 43.5 plus the line's 0.5 ends at 44, the height layoutStack gives the strip.
    liveSeparatorLine(strip.view, QRectF(10, 43.5, width - 20, 0.5));
    return strip;
}

// Divides by 4.0 to keep the fraction, which the callers round only after adding up their
// positions: a screen 375 wide gives 50, one 320 wide gives 36.25.
double QNAudioLiveLayout::footerGap()
{
    return (platform::Screen::mainScreen().width() - 175) / 4.0;
}

QNAudioLiveLayout::FooterStrip QNAudioLiveLayout::makeFooterStrip(QWidget* parent,
                                                                  const std::function<void(int tag)>& clicked)
{
    const int width = platform::Screen::mainScreen().width();
    const double x = footerGap();
    FooterStrip strip;
    strip.view = new QWidget(parent);
    liveSeparatorLine(strip.view, QRectF(10, 0, width - 20, 0.5));
    auto stepButton = [&](const QString& normal, const QString& pressed, int tag) {
        auto* button = new platform::Button(strip.view);
        setLiveButtonImages(button, normal, pressed);
        // A button put into the selected state looks the same as a pressed one.
        button->setImage(QNImageExtension::imageWithName(pressed), platform::ControlState::Selected);
        // The inner lambda takes its own copy of clicked, because the caller's reference may be
        // gone by the time of a click. Whatever the function captures has to live as long as the
        // buttons. With the button as context, the connection ends with it.
        QObject::connect(button, &QAbstractButton::clicked, button, [clicked, tag] { clicked(tag); });
        return button;
    };
    strip.leftBtn = stepButton(QStringLiteral("retreat_normal"), QStringLiteral("retreat_press"), 0);
    strip.leftBtn->setGeometry(QRectF(x, 10, 50, 50).toRect());
    strip.rightBtn = stepButton(QStringLiteral("forward_normal"), QStringLiteral("forward_press"), 2);
    // Left margin x, then each button x after the right edge of the one before.
    strip.rightBtn->setGeometry(QRectF(x + (x + (x + 50)) + 80, 10, 50, 50).toRect());
    return strip;
}

platform::TableView* QNAudioLiveLayout::makeTable(QWidget* parent, platform::TableViewDataSource* dataSource,
                                                  platform::TableViewDelegate* delegate)
{
    auto* table = new platform::TableView(parent);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    table->setAllowsSelection(false); // rows do nothing when touched
    table->setTableFooterView(new QWidget);
    table->setContentInset(platform::EdgeInsets{10, 0, 10, 0});
    table->viewport()->setStyleSheet(QStringLiteral("background: #eeeeee;"));
    return table;
}

// Places the whole stack from the size of the page's view. The centre button takes its height from
// the footer's position, so the footer has to be placed first and both need the same parent.
void QNAudioLiveLayout::layoutStack(platform::ViewController* page, QWidget* dial, QWidget* header, QWidget* table,
                                    QWidget* footer, QWidget* centerBtn)
{
    // Without a navigation controller there is no bar to clear, and the stack starts at the top
    // edge.
    const int top =
        page->navigationController() ? platform::Screen::statusBarHeight + platform::Screen::navigationBarHeight : 0;
    const int width = page->view()->width();
    const int height = page->view()->height();
    dial->setGeometry(0, top, width, 120);
    header->setGeometry(0, top + 120, width, 44);
    footer->setGeometry(0, height - 70, width, 70);
    // 164 is the dial's 120 plus the header's 44. In a view 667 high with top at 64 the table gets
    // 667 − 70 − 64 − 164 = 369; std::max keeps the height from turning negative in a very low
    // view.
    table->setGeometry(0, top + 164, width, std::max(0, height - 70 - top - 164));
    const double x = footerGap();
    // One margin, the left button's 50 and one gap: with a gap of 50 the button spans 150 to 230,
    // between the left button ending at 100 and the right one starting at 280.
    centerBtn->setGeometry(QRectF(x + x + 50, footer->y() - 10, 80, 80).toRect());
    // The button overlaps the table's lower edge and the footer, so it has to lie above both to be
    // seen and touched whole.
    centerBtn->raise();
}

// The model is not handed to the table here: the page has to store it where its data source reads
// it before this call, or reloadData shows the earlier programmes.
void QNAudioLiveLayout::showDetail(const QNAudioLive_detailModel& model, const HeaderStrip& header,
                                   platform::TableView* table)
{
    header.couponBtn->setVisible(!model.coupon_id.isEmpty());
    header.playsBtn->setTitle(QStringLiteral("共有%1人收听").arg(model.plays()));
    table->reloadData();
    // Runs after reloadData so that the row scrolled to belongs to the new list. The search starts
    // at 1 because the target is the row before the match: a programme on air at index 4 puts row
    // 3 on top, and one at index 0 needs no scrolling. Only the first match counts.
    for (qsizetype i = 1; i < model.program_list.size(); ++i) {
        if (model.program_list.at(i).status.integerValue() == 1) {
            table->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(int(i - 1), 0),
                                          platform::TableView::ScrollPosition::Top, true);
            break;
        }
    }
}

platform::TableViewCell* QNAudioLiveLayout::programmeCell(platform::TableView* table,
                                                          const QNAudioLive_detailModel& model,
                                                          const platform::IndexPath& indexPath)
{
    QNAudioLive_detailCell* cell = QNAudioLive_detailCell::cellWithTableView(table);
    cell->setShowsSeparator(false);
    // value() gives a default model for a row outside the list, where at() would be out of bounds.
    cell->setModel(model.program_list.value(indexPath.row));
    return cell;
}

// Reads the row in the same way as programmeCell, so height and content belong to the same
// programme; a row outside the list gets the height of an empty one.
double QNAudioLiveLayout::programmeHeight(const QNAudioLive_detailModel& model, const platform::IndexPath& indexPath)
{
    return QNAudioLive_detailCell::heightWithContent(model.program_list.value(indexPath.row));
}

void QNAudioLiveLayout::postPlayCount(const QString& channelId)
{
    if (channelId.isEmpty())
        return;
    QNHttpTool::postWithUrl(QNHttpTool::urlWithModulePath(QStringLiteral("audio/play")),
                            {{QStringLiteral("id"), channelId}, {QStringLiteral("type"), QStringLiteral("1")}}, {}, {});
}
