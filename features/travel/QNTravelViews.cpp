/*
 * Builds and places the widgets the travel pages have in common, and holds their shared colours,
 * navigation step and share texts. Pages create a widget here and then give it a layout rectangle
 * through place, which turns fractional frames into whole pixels.
 */
#include "features/travel/QNTravelViews.h"

#include "base/QNBarButtonItemExtension.h"
#include "base/QNColorTools.h"
#include "base/QNImageExtension.h"
#include "base/QNStringTools.h"
#include "base/QNViewExtension.h"
#include "features/account/QNUserTool.h"
#include "platform/AttributedLabel.h"
#include "platform/Bundle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TextAttributes.h"
#include "platform/ViewColors.h"

#include <QFontMetricsF>
#include <QLabel>
#include <cmath>

QColor QNTravelViews::color(const char* hex)
{
    return QNColorTools::colorWithHexString(QString::fromLatin1(hex));
}

void QNTravelViews::styleCard(QWidget* card, bool pressed)
{
    // The style rule selects by object name, so that the border and background stay off the card's
    // children; a card without a name needs one first. Calling again with another pressed value
    // replaces the whole style sheet.
    if (card->objectName().isEmpty())
        card->setObjectName(QStringLiteral("travelCard"));
    // Lets a plain widget subclass paint the background and border from its style sheet.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 0.5px solid #bcbcbc; border-radius: 2px; }")
                            .arg(card->objectName(), pressed ? QStringLiteral("#e2e2e2") : QStringLiteral("#ffffff")));
}

QLabel* QNTravelViews::label(QWidget* parent, int fontSize, const char* hex, bool bold)
{
    auto* label = new QLabel(parent);
    label->setFont(platform::systemFont(fontSize, bold));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QString::fromLatin1(hex)));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

platform::AttributedLabel* QNTravelViews::paragraphLabel(QWidget* parent)
{
    return new platform::AttributedLabel(parent);
}

platform::Button* QNTravelViews::separator(QWidget* parent)
{
    auto* line = new platform::Button(parent);
    line->setBackgroundColor(color("#cecece"));
    // Clicks pass through to whatever lies behind the line.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

void QNTravelViews::loadPicture(platform::ImageView* view, const QString& address)
{
    view->setImageWithURL(QUrl(QNStringTools::trimSpaceAndEncoding(address)),
                          QNImageExtension::imageWithName(QStringLiteral("default")),
                          platform::ImageLoader::RefreshCached);
}

void QNTravelViews::place(QWidget* view, const QRectF& frame)
{
    QRectF room = frame;
    // A one-line label lower than its font's line keeps the line, centred on its frame, as the
    // phone draws a label's text unclipped.
    if (auto* label = qobject_cast<QLabel*>(view); label && !label->wordWrap()) {
        // For a font line of 19, a frame at y 100 with height 16 has its centre at 108 and becomes
        // y 98.5 with height 19. Wrapping labels and frames without height keep their rectangle.
        const double line = std::ceil(QFontMetricsF(label->font()).height());
        if (room.height() > 0 && room.height() < line)
            room = QRectF(room.x(), room.center().y() - line / 2, room.width(), line);
    }
    // A separator 0.5 high can align to no pixels and vanish, while a frame whose own height is 0
    // is meant to stay that way; the test below therefore looks at the original frame.
    QRect aligned = QNViewExtension::alignedFrame(room);
    // A hairline keeps one pixel.
    if (frame.height() > 0 && aligned.height() == 0)
        aligned.setHeight(1);
    view->setGeometry(aligned);
}

platform::TableView* QNTravelViews::table(QWidget* parent, const QRect& frame,
                                          platform::TableViewDataSource* dataSource,
                                          platform::TableViewDelegate* delegate, double bottomInset)
{
    auto* table = new platform::TableView(parent);
    table->setGeometry(frame);
    table->setDataSource(dataSource);
    table->setDelegate(delegate);
    table->setFrameShape(QFrame::NoFrame);
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The inset is room under the last row, given in the order top, left, bottom, right.
    table->setContentInset({0, 0, bottomInset, 0});
    platform::ViewColors::setBackgroundColor(table->viewport(), color("#eeeeee"));
    // A child added to a parent that is already visible stays hidden until it is shown.
    table->show();
    return table;
}

// Takes over the page: it goes to the navigation controller or is deleted, so callers must not
// count on it afterwards. A null page is accepted and does nothing.
void QNTravelViews::push(platform::ViewController* from, platform::ViewController* page)
{
    if (page && from->navigationController())
        from->navigationController()->pushViewController(page, true);
    else
        delete page;
}

// The label has no parent, so the caller must place it in a view or delete it.
QLabel* QNTravelViews::endLabel()
{
    auto* label = new QLabel(QNUserTool::listBottomTipByFlag(1));
    label->resize(platform::Screen::mainScreen().width(), 44);
    label->setFont(platform::systemFont(13));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #aaaaaa; background: transparent;"));
    return label;
}

// Uses the last of the listed icon files, or a null image if none is listed.
QImage QNTravelViews::shareIcon()
{
    const QStringList files = platform::Bundle::mainBundle().primaryIconFiles();
    return files.isEmpty() ? QImage() : QNImageExtension::imageWithName(files.last());
}

QString QNTravelViews::shareText(const QString& title, const QString& link)
{
    // Both values go in with one arg call, so a title that itself contains %2 is not filled with
    // the link.
    return QStringLiteral("@无线栖川 乐享生活, 文化名城, 四季栖川欢迎您。%1 %2").arg(title, link);
}

// The callback is moved into the bar button and runs when that is tapped, so whatever it captures
// must still be alive then.
void QNTravelViews::setUpSharePage(platform::ViewController* page, std::function<void()> share)
{
    page->navigationItem()->setRightBarButtonItem(QNBarButtonItemExtension::barButtonItemWithImageName(
        QStringLiteral("titlebar_icon_share_normal"), QStringLiteral("titlebar_icon_share_pressed"), page,
        std::move(share)));
    platform::ViewColors::setBackgroundColor(page->view(), color("#eeeeee"));
}
