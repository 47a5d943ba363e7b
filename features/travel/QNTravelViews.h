#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace platform {
class AttributedLabel;
class Button;
class ImageView;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class ViewController;
} // namespace platform

// The look shared by the travel pages and rows.
class QNTravelViews {
public:
    static QColor color(const char* hex);
    // A card: background (white, or "#e2e2e2" while pressed), a 0.5 border "#bcbcbc", corner
    // radius 2, clipping its children.
    static void styleCard(QWidget* card, bool pressed = false);
    static QLabel* label(QWidget* parent, int fontSize, const char* hex, bool bold = false);
    static platform::AttributedLabel* paragraphLabel(QWidget* parent);
    // A "#cecece" separator that ignores touches.
    static platform::Button* separator(QWidget* parent);
    // Loads the address (trimmed and escaped) with the placeholder "default", refreshing a
    // cached picture.
    static void loadPicture(platform::ImageView* view, const QString& address);
    // Sets a frame given in points, edges rounded so that neighbours meet; a hairline keeps one
    // pixel and a one-line label its font's line height.
    static void place(QWidget* view, const QRectF& frame);
    // The grey page table at the frame: no separators, no vertical scroll bar, this bottom inset.
    template <typename Page>
    static platform::TableView* table(Page* page, const QRect& frame, double bottomInset)
    {
        return table(page->view(), frame, page, page, bottomInset);
    }
    static platform::TableView* table(QWidget* parent, const QRect& frame, platform::TableViewDataSource* dataSource,
                                      platform::TableViewDelegate* delegate, double bottomInset);
    // The share button on the right of the page's bar, on its grey background.
    static void setUpSharePage(platform::ViewController* page, std::function<void()> share);
    // Pushes the page, animated, on the stack of from (deletes it when there is none).
    static void push(platform::ViewController* from, platform::ViewController* page);
    // The end label of the lists: (0, 0, W, 44), 13 points, light grey, centred.
    static QLabel* endLabel();
    // The picture the travel pages share: the last of the application's primary icon files.
    static QImage shareIcon();
    // "@无线栖川 乐享生活, 文化名城, 四季栖川欢迎您。<title> <link>"
    static QString shareText(const QString& title, const QString& link);
};
