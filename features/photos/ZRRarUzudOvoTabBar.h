#pragma once

#include "features/photos/RarUzudOvoTabBarDelegate.h"
#include "platform/Button.h"
#include "platform/WeakDelegate.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

// A tab bar of image buttons sharing its width equally; the first one added starts selected and
// the selected one has a white background. Not used by the photo section's tab page.
class ZRRarUzudOvoTabBar : public QWidget {
    Q_OBJECT
public:
    explicit ZRRarUzudOvoTabBar(QWidget* parent = nullptr);

    RarUzudOvoTabBarDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(RarUzudOvoTabBarDelegate* delegate) { m_delegate.set(delegate); }
    platform::Button* selectedBtn() const { return m_selectedBtn; }
    QList<platform::Button*> buttons() const { return m_buttons; }

    void addButtonWithImage(const QImage& image, const QImage& selectedImage);
    // Selects the button and tells the delegate the tags of the button left and of this one.
    void clickBtn(platform::Button* button);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutButtons();

    platform::WeakDelegate<RarUzudOvoTabBarDelegate> m_delegate;
    QList<platform::Button*> m_buttons;
    QPointer<platform::Button> m_selectedBtn;
};
