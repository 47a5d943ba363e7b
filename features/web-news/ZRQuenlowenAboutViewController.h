#pragma once

#include "base/GWAppBaseViewController.h"
#include "platform/Button.h"

#include <QLabel>
#include <QPointer>

// "关于": the version, the supported system version and the official site.
class ZRQuenlowenAboutViewController : public GWAppBaseViewController {
    Q_OBJECT
public:
    explicit ZRQuenlowenAboutViewController(QObject* parent = nullptr);
    ~ZRQuenlowenAboutViewController() override;

    // Opens the remote parameters' menuShareURL in a web page.
    void officeWebURLButtonTouched();

    QLabel* versionLabel() const { return m_versionLabel; }
    QLabel* environmentLabel() const { return m_environmentLabel; }
    QLabel* urlLabel() const { return m_urlLabel; }
    platform::Button* checkUpdateButton() const { return m_checkUpdateButton; }
    platform::Button* officeWebURLButton() const { return m_officeWebURLButton; }

protected:
    void viewDidLoad() override;

private:
    QPointer<QLabel> m_versionLabel;
    QPointer<QLabel> m_environmentLabel;
    QPointer<QLabel> m_urlLabel;
    QPointer<platform::Button> m_checkUpdateButton;
    QPointer<platform::Button> m_officeWebURLButton;
};
