#pragma once

#include "base/GWItemAndViewInfo.h"
#include "platform/ScrollViewDelegate.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {
class Button;
class ScrollView;
} // namespace platform

// A row of equal-width tab buttons over a horizontally paging area with one page per tab: a
// tap on a button shows its page at once, a swipe that comes to rest on a page selects its
// button. A 2-point line marks the selected button, and optional background pictures (drawn
// stretched, keeping the right-most point) sit behind the selected and the other buttons. The
// button of tab i has the tag 20000 + i and its background 30000 + i. Nothing is built until
// initItemButtonHeight() gets a non-empty list, which the host calls once after the look.
class GWButtonsSwitchViewScrollView : public QWidget, public platform::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int ButtonTagBase = 20000;
    static constexpr int BackgroundTagBase = 30000;

    explicit GWButtonsSwitchViewScrollView(QWidget* parent = nullptr);

    float itemButtonHeight() const { return m_itemButtonHeight; }
    QList<GWItemAndViewInfo> buttonsInfoList() const { return m_buttonsInfoList; }
    // Replaces the tabs' titles and pages without rebuilding the strip.
    void setButtonsInfoList(const QList<GWItemAndViewInfo>& buttons) { m_buttonsInfoList = buttons; }
    // Red unless set before the strip is built.
    QColor titleColor() const { return m_titleColor; }
    void setTitleColor(const QColor& color) { m_titleColor = color; }
    // The system font of 17 points unless set before the strip is built.
    QFont titleFont() const { return m_titleFont; }
    void setTitleFont(const QFont& font) { m_titleFont = font; }
    QImage buttonViewBgImage() const { return m_buttonViewBgImage; }
    void setButtonViewBgImage(const QImage& image) { m_buttonViewBgImage = image; }
    QImage buttonViewSelectedBgImage() const { return m_buttonViewSelectedBgImage; }
    void setButtonViewSelectedBgImage(const QImage& image) { m_buttonViewSelectedBgImage = image; }

    QWidget* topButtonView() const { return m_topButtonView; }
    platform::ScrollView* itemsDetailScrollView();
    QLabel* lineLabel();
    int currentcolumnClickedButtonTag() const { return m_currentTag; }

    // Builds the strip for the view's frame when the list is not empty.
    void initItemButtonHeight(float height, const QList<GWItemAndViewInfo>& buttons);
    // Selects the tapped button's tab.
    virtual void buttonAction(platform::Button* button);

    void scrollViewDidEndDecelerating(platform::ScrollView* scrollView) override;

private:
    void initItemButton(const QRect& frame);
    // The background image view of a tag (button tag + 10000), shown with the picture.
    void showBackground(int buttonTag, const QImage& image);
    void moveLineUnder(int buttonTag);

    float m_itemButtonHeight = 0;
    QList<GWItemAndViewInfo> m_buttonsInfoList;
    QColor m_titleColor = QColor(0xff, 0x3b, 0x30); // the system red
    QFont m_titleFont;
    QImage m_buttonViewBgImage;
    QImage m_buttonViewSelectedBgImage;
    QPointer<QWidget> m_topButtonView;
    QPointer<platform::ScrollView> m_itemsDetailScrollView;
    QPointer<QLabel> m_lineLabel;
    int m_currentTag = 0;
};
