#pragma once

#include "platform/RemoteControlEvent.h"
#include "platform/ViewController.h"

#include <QRect>
#include <QStringList>

namespace platform {
class Button;
}

// The module shell's discovery page: ten buttons in two columns that open the station-side
// features, the component showcase and the activity page, each on the page's navigation stack.
class QNDiscoverTableViewController : public platform::ViewController {
    Q_OBJECT
public:
    // One button: where it sits, its title, the page it opens and the title given to that page.
    struct Entry {
        QRect frame;
        QString title;
        QString pageClass;
        QString pageTitle;
    };
    static const QList<Entry>& entries();

    Q_INVOKABLE explicit QNDiscoverTableViewController(QObject* parent = nullptr);

    QList<platform::Button*> buttons() const { return m_buttons; }
    void addButton();
    // Opens the page of entry index (the button actions toHotline … toActivity).
    void open(int index);

    bool canBecomeFirstResponder() const { return false; }
    bool canResignFirstResponder() const { return false; }
    void remoteControlReceivedWithEvent(const platform::RemoteControlEvent& event) override;

protected:
    void viewDidLoad() override;

private:
    QList<platform::Button*> m_buttons;
};
